// The text rules the typed answers are compared by: white space trimmed from both ends, and the
// case folded to upper case letter by letter (ASCII, Latin-1, Latin Extended-A, Greek and
// Cyrillic; anything else is kept as it is), so "paris" matches "PARIS" and "éte" matches "ÉTE".
#pragma once

#include <string>
#include <string_view>

namespace AnswerText {
// Without leading and trailing spaces, tabs and line breaks.
std::string Trim(std::string_view text);
// Every letter that has a single upper-case form in the ranges above is replaced by it.
std::string ToUpper(std::string_view text);
}  // namespace AnswerText
