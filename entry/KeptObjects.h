// Objects that live until the process ends by design (entry objects the
// component creates for hosts, data holders): each is listed here once, in
// a list that is never destroyed, so that nothing refers to them only from
// an object that has gone (and leak checkers see them as live).
#pragma once

namespace tbx::entry {

// Any thread.
void KeepUntilProcessEnd(const void* object);

}  // namespace tbx::entry
