// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's string table: every text the system shows or speaks, once.
// The engine and the window both read it here, and so do the tests, so a
// text is changed in this file alone. The fault messages are French, as
// the system has always shown them; the rest is English.

#include "engine/NumberText.h"

#include <cstddef>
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

// The calculator's own refusals, and the captions of their boxes (the
// refusal table below pairs them).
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
namespace detail {

// The tagline with the display's own count of digits written in.
struct TaglineText {
    char Chars[64] = {};
    std::size_t Size = 0;

    constexpr void Put(std::string_view text) {
        for (char c : text) {
            Chars[Size++] = c;
        }
    }
};

constexpr TaglineText MakeTagline(int digits) {
    TaglineText tagline;
    tagline.Put("80-bit extended precision, ");
    char reversed[4];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    } while (digits != 0);
    while (count > 0) {
        tagline.Chars[tagline.Size++] = reversed[--count];
    }
    tagline.Put(" significant digits");
    return tagline;
}

inline constexpr TaglineText kTagline = MakeTagline(kSignificantDigits);

} // namespace detail

inline constexpr std::string_view kAboutTagline{detail::kTagline.Chars, detail::kTagline.Size};

// The About picture's two lines as one sentence, for a screen reader.
inline std::string AboutDescription() {
    return std::string(kProductName) + ", " + std::string(kAboutTagline);
}

} // namespace texts

// How a message box is marked: plainly, or as an error.
enum class MessageIcon { None, Error };

// A box the calculator shows to refuse a key: its text, its caption, its
// icon.
struct Refusal {
    std::string_view Text;
    std::string_view Caption;
    MessageIcon Icon;

    constexpr bool operator==(const Refusal&) const = default;
};

// The refusal table: every box the calculator refuses a key with, the only
// message boxes it shows. The keys show them from here, and the checks that
// a box is one of them read kAllRefusals.
namespace refusals {

// Square root shows its refusal plainly; factorial shows its refusals, the
// negative one included, as errors.
inline constexpr Refusal kSquareRootOfNegative{texts::kNegativeNumbersRefused,
                                               texts::kNegativeNumbersCaption, MessageIcon::None};
inline constexpr Refusal kFactorialOfNegative{texts::kNegativeNumbersRefused, texts::kErrorCaption,
                                              MessageIcon::Error};
inline constexpr Refusal kFactorialOfBrokenNumber{texts::kRealNumbersRefused, texts::kErrorCaption,
                                                  MessageIcon::Error};
inline constexpr Refusal kFactorialOfLargeValue{texts::kLargeValueRefused, texts::kErrorCaption,
                                                MessageIcon::Error};

} // namespace refusals

inline constexpr Refusal kAllRefusals[] = {
    refusals::kSquareRootOfNegative,
    refusals::kFactorialOfNegative,
    refusals::kFactorialOfBrokenNumber,
    refusals::kFactorialOfLargeValue,
};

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
