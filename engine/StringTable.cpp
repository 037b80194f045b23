// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/StringTable.h"

#include <string_view>
#include <unordered_map>

namespace scicalc {

namespace {

const std::unordered_map<int, std::string>& Table() {
    static const std::unordered_map<int, std::string> table = {
        {SResNotFound, "Ressource %s non trouvée"},
        {SInvalidFloat, "'%s' n'est pas une valeur en virgule flottante correcte"},
        {SInvalidOp, "Opération en virgule flottante incorrecte"},
        {SZeroDivide, "Division par zéro en virgule flottante"},
        {SOverflow, "Débordement en virgule flottante"},
    };
    return table;
}

} // namespace

const std::string& LoadResString(int id) {
    static const std::string empty;
    const auto& table = Table();
    auto it = table.find(id);
    return it == table.end() ? empty : it->second;
}

std::string FormatResString(int id, std::string_view argument) {
    const std::string& format = LoadResString(id);
    std::string text;
    auto at = format.find("%s");
    if (at == std::string::npos) {
        return format;
    }
    text.reserve(format.size() + argument.size());
    text.append(format, 0, at);
    text.append(argument);
    text.append(format, at + 2);
    return text;
}

} // namespace scicalc
