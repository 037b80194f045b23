// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's string table: every fault message text, by id. The table is
// built once, on first use, and never changes afterwards.

#include <string>
#include <string_view>

namespace scicalc {

enum StringId : int {
    SResNotFound = 65433,  // "Ressource %s non trouvée"
    SInvalidFloat = 65434, // "'%s' n'est pas une valeur en virgule flottante correcte"
    SInvalidOp = 65531,
    SZeroDivide = 65532,
    SOverflow = 65533,
};

// The text under an id; an empty text for an id the table does not hold.
const std::string& LoadResString(int id);

// The text under a format id with its one "%s" replaced by argument, taken
// byte for byte (no trimming, no escaping).
std::string FormatResString(int id, std::string_view argument);

} // namespace scicalc
