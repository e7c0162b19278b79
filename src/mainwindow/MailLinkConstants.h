// Fixed pieces of the two anchor snippets and of the preview's mailto URL.
#pragma once

#include <cstddef>
#include <string_view>

namespace mainwindow {

// Snippets. Every piece below is written as it stands, never encoded.
inline constexpr std::string_view kAnchorStart = "<a href=";
// "mailto:" spelled as character references.
inline constexpr std::string_view kEncodedMailto = "&#109&#97&#105&#108&#116&#111&#58";
inline constexpr std::string_view kSnippetSubject = "?subject=";
inline constexpr std::string_view kSnippetBody = "&body=";
// With only the body on, the snippet still carries an empty subject.
inline constexpr std::string_view kSnippetEmptySubjectBody = "?subject=&body=";
inline constexpr std::string_view kTitleAttribute = " title=";
inline constexpr std::string_view kTagEnd = ">";
inline constexpr std::string_view kAnchorEnd = "</a>";

// Fewest characters after the "@" that pass as a domain.
inline constexpr std::size_t kMinDomainLength = 4;

// Preview URL; its parameter names are capitalised, unlike the snippets'.
inline constexpr std::string_view kMailtoScheme = "mailto:";
inline constexpr std::string_view kPreviewSubject = "?Subject=";
inline constexpr std::string_view kPreviewBody = "&Body=";
inline constexpr std::string_view kPreviewBodyOnly = "?Body=";

// Every line ending, CR LF included, becomes a CR alone.
inline constexpr std::string_view kLineEndingEscape = "%0D";

// Characters written as "%XX". Once a browser has decoded the page, "%", "&" and "#" would
// otherwise end or split a query value.
inline constexpr std::string_view kQueryDelimiters = "%&#";
inline constexpr std::string_view kBlankAndQueryDelimiters = " %&#";
// The snippet's body stands raw in an unquoted attribute, where these break the markup.
inline constexpr std::string_view kSnippetBodyEscapes = " %&#<>\"'`=";

}  // namespace mainwindow
