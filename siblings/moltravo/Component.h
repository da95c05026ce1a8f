// Stand-in of the user-interface library moltravo: the record of one line of
// an about window's component list, and the list the window is handed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "managed/ManagedString.h"

namespace Tembrix::Common::About {

// Built with its default constructor and filled through its three fields.
class Component {
 public:
  tbx::ManagedString Name;
  std::int32_t Build = 0;
  tbx::ManagedString Date;
};

// A list of component records. It is handed to a window by reference (the
// list object itself), so later changes of the list are what the window
// sees.
using ComponentList = std::vector<std::shared_ptr<Component>>;

}  // namespace Tembrix::Common::About
