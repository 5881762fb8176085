// The licences of what the app is made of, as the package's copyright file gives them, for the
// page's About text.
#pragma once

#include <nlohmann/json.hpp>

namespace pellomar {

// [{"part": ..., "licence": ...}], pellomar first, then the libraries it carries.
nlohmann::json partLicences();

}  // namespace pellomar
