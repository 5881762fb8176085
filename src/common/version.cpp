/*
 * Returns the PELLOMAR_VERSION macro as a view, without copying its text.
 */
#include "common/version.h"

namespace pellomar {

std::string_view version() { return PELLOMAR_VERSION; }

}  // namespace pellomar
