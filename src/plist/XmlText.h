// Escaping text for XML element content, refusing what XML 1.0 cannot carry.
#pragma once

#include <string>
#include <string_view>

namespace plist {

// Appends `text` to `out` with "&", "<" and ">" escaped and CR written as "&#13;"
// so that it survives line-end normalisation. Raises ExportError when `text` is not
// valid UTF-8 or holds a character that XML 1.0 does not allow (control characters
// other than tab, LF and CR, U+FFFE, U+FFFF).
void AppendEscapedText(std::string& out, std::string_view text);

}  // namespace plist
