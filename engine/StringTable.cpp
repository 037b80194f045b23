// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/StringTable.h"

#include <string_view>
#include <unordered_map>

namespace scicalc {

namespace {

// Looks up message texts by id and fills in the one argument some of them take. The map is built
// on the first call and never changed, so the references LoadResString hands out stay valid while
// the program runs.
const std::unordered_map<int, std::string>& Table() {
    static const std::unordered_map<int, std::string> table = {
        {SResNotFound, std::string(texts::kResNotFound)},
        {SInvalidFloat, std::string(texts::kInvalidFloat)},
        {SInvalidOp, std::string(texts::kInvalidOp)},
        {SZeroDivide, std::string(texts::kZeroDivide)},
        {SOverflow, std::string(texts::kOverflow)},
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
    // For SResNotFound with argument X, "%s" stands at 10: ten bytes are copied, then X, then the
    // rest from 12. The argument is not searched, so a "%s" inside it stays as it is.
    text.reserve(format.size() + argument.size());
    text.append(format, 0, at);
    text.append(argument);
    text.append(format, at + 2);
    return text;
}

} // namespace scicalc
