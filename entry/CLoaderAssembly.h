// The about box's assembly loader: once installed it answers the current
// domain's assembly-resolve requests from the "Tembrix" folder of the 32-bit
// common program files (its default location), and it stays installed until
// the process ends.
//
// Any requested name is served: "<folder>\Tembrix\<simple name>.dll" on
// Windows (the platform's separator and module suffix elsewhere). Without
// that folder, or without the file, it answers null. Each load is reported
// on the debugger output: "resolve and load assembly: <path>" and a line
// feed when it loaded, "failed load assembly: <path>", a line feed, a tab,
// "-> " and the failure's message (no final line feed) when it did not, and
// the answer is then null. A requested name that cannot be parsed raises
// its failure to the code whose load raised the event.
#pragma once

class CLoaderAssembly {
 public:
  // Installs the loader on the first call in the process (thread-safe);
  // later calls do nothing. Nothing is registered for shutdown.
  static void Init();

  // Adds the loader's handler to the current domain's resolve event.
  void PrepareManagedCode();

 private:
  CLoaderAssembly();
};
