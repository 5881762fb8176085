// Identifiers for things the page does not name itself.
#pragma once

#include <string>

namespace pellomar {

// A random (version 4) UUID in its upper-case 36-character text form.
std::string randomUuid();

}  // namespace pellomar
