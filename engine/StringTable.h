// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's string table: every text the system shows or speaks, once.
// The engine and the window both read it here, and so do the tests, so a
// text is changed in this file alone. The fault messages are French, as
// the system has always shown them; the rest is English.

#include <string>
#include <string_view>

namespace scicalc {

namespace texts {

// The fault messages. The two with "%s" are formats, filled in by
// FormatResString.
inline constexpr std::string_view kResNotFound = "Ressource %s non trouvée";
inline constexpr std::string_view kInvalidFloat =
    "'%s' n'est pas une valeur en virgule flottante correcte";
inline constexpr std::string_view kInvalidOp = "Opération en virgule flottante incorrecte";
inline constexpr std::string_view kZeroDivide = "Division par zéro en virgule flottante";
inline constexpr std::string_view kOverflow = "Débordement en virgule flottante";

// The calculator's own refusals, and the captions of their boxes.
inline constexpr std::string_view kNegativeNumbersRefused = "Negative numbers are not allowed!";
inline constexpr std::string_view kRealNumbersRefused = "Real numbers are not allowed!";
inline constexpr std::string_view kLargeValueRefused = "Large value!";
inline constexpr std::string_view kNegativeNumbersCaption = "Negative Numbers";
inline constexpr std::string_view kErrorCaption = "Error";

// The indicators' captions and tool tips. The mode indicator reads inverse
// or power; the other two never change.
inline constexpr std::string_view kInverseCaption = "Inverse";
inline constexpr std::string_view kInverseHint = "Inverse function";
inline constexpr std::string_view kPowerCaption = "Power";
inline constexpr std::string_view kPowerHint = "Power function (x^y)";
inline constexpr std::string_view kMemoryCaption = "M";
inline constexpr std::string_view kMemoryHint = "Memory";
inline constexpr std::string_view kDegreesCaption = "D";
inline constexpr std::string_view kDegreesHint = "Degrees";

// The chrome icons' tool tips, which also name them for a screen reader.
inline constexpr std::string_view kCloseHint = "Exit";
inline constexpr std::string_view kMinimizeHint = "Minimize";
inline constexpr std::string_view kAboutHint = "About..";

// The About window: its caption (never shown: the window has no title bar),
// its clickable text with the O marked as accelerator, the name a screen
// reader announces it by, and what its picture says.
inline constexpr std::string_view kAboutWindowCaption = "Form2";
inline constexpr std::string_view kOkCaption = "&Ok";
inline constexpr std::string_view kAboutSpokenName = "About";
inline constexpr std::string_view kProductName = "Scientific Calculator";
inline constexpr std::string_view kAboutTagline =
    "80-bit extended precision, 15 significant digits";

// The About picture's two lines as one sentence, for a screen reader.
inline std::string AboutDescription() {
    return std::string(kProductName) + ", " + std::string(kAboutTagline);
}

} // namespace texts

// The fault messages by the ids the program's resources give them.
enum StringId : int {
    SResNotFound = 65433,
    SInvalidFloat = 65434,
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
