// Bodies of words the English dictionary does not know (Latin filler, as a
// German body is to someone with only an English dictionary installed), and
// of known words in the same shape, to tell what the spell checker costs.
#pragma once

#include <cstddef>
#include <string>

inline const std::string kUnknownSentence =
    "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed eiusmod tempor incididunt "
    "labore dolore aliqua. ";
inline const std::string kKnownSentence =
    "Dear reader, these are the ordinary words of a body, written as people write "
    "them to a friend. ";

// `bytes` bytes of `sentence` over and over, in one paragraph or, with
// `paragraph` above 0, in paragraphs of at most that many bytes, their line
// ends counted.
inline std::string Sentences(const std::string& sentence, std::size_t bytes,
                             std::size_t paragraph = 0) {
  std::string text, line;
  while (text.size() < bytes) {
    if (paragraph > 0 && !line.empty() && line.size() + sentence.size() + 1 > paragraph) {
      text += line + "\n";
      line.clear();
    }
    line += sentence;
    if (paragraph == 0) {
      text += line;
      line.clear();
    }
  }
  text += line;
  text.resize(bytes);
  return text;
}
