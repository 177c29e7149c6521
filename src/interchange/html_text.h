#pragma once

#include <string>
#include <string_view>

namespace vocamira {

// The text an HTML field of a flash-card export shows: tags removed, a line
// break (<br>) and the start and end of a block (<div>, <p>, <li>, ...) a
// blank, "&nbsp;" a blank, the other character references decoded (the
// named ones of HTML 4 and &#NNN; / &#xHHHH;). Breaks in a row make one
// blank. A "<" or "&" that starts no tag or known reference stays as it is,
// as a browser shows it.
std::string HtmlToText(std::string_view html);

}  // namespace vocamira
