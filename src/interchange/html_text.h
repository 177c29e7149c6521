#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vocamira {

// The text an HTML field of a flash-card export shows: tags removed, the
// start and end of a block (<div>, <p>, <li>, ...) a blank, "&nbsp;" a
// blank, the other character references decoded (the named ones of HTML 4
// and &#NNN; / &#xHHHH;). Blocks in a row make one blank. A line break
// (<br>) between two texts puts them apart as alternatives are ("to
// go<br>to walk" is "to go; to walk"), the blanks around it left out; one
// before or after all text, or after a ";", is nothing more. A "<" or "&"
// that starts no tag or known reference stays as it is, as a browser shows
// it.
std::string HtmlToText(std::string_view html);

// The first markup in a text, as a note shows it: a tag of an element that
// flash-card fields are written with ("<br>", "</b>", "<img ...>") or a
// character reference HtmlToText decodes ("&nbsp;", "&amp;", "&#233;").
// nullopt for a text without any, such as "a < b", "rock & roll", "R&D",
// "<3" or "jemandem <etwas> geben", where "<" and "&" are plain characters.
std::optional<std::string> FirstMarkup(std::string_view text);

}  // namespace vocamira
