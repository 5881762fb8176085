// Full Unicode lowercase mapping, the same in every locale.
#pragma once

#include <string>
#include <string_view>

namespace pellomar::mcp {

// Lowercases valid UTF-8 text with the root locale's full mapping ("İ" becomes "i̇", a final
// "Σ" becomes "ς"), never the user's locale. Writes into `out`, replacing its content.
void lowercase(std::string_view text, std::string& out);

}  // namespace pellomar::mcp
