// The about box's assembly loader: once installed it answers the current
// domain's assembly-resolve requests from the "Tembrix" folder of the 32-bit
// common program files, and it stays installed until the process ends.
#pragma once

class CLoaderAssembly {
 public:
  // Installs the loader on the first call in the process (thread-safe);
  // later calls do nothing.
  static void Init();
};
