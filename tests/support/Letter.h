// A mail body as users write them: a letter of ordinary paragraphs, one of
// which holds a long link with nowhere to break a line, and a few typing
// mistakes in the paragraphs around it.
#pragma once

#include <cstddef>
#include <string>

// The link: `length` characters of letters, digits and the punctuation of a
// web address, none of which a line may break after.
inline std::string LongLink(std::size_t length) {
  std::string link = "https://files.example.org/share/download?item=";
  for (std::size_t i = 0; link.size() < length; ++i) {
    link += "a1b2c3d4e5f6g7h8i9j0KLMNOPQRST"[i % 30];
    if (i % 40 == 39) link += (i / 40) % 2 ? "&part=" : "/";
  }
  link.resize(length);
  return link;
}

// A letter of `length` characters in paragraphs of some 500 characters; the
// fifth holds a link of `linkLength` characters. The first paragraph has
// "tset" in it and the last one "chekcer".
inline std::string LetterWithALink(std::size_t length = 11500, std::size_t linkLength = 1500) {
  const std::string sentence =
      "Thank you for your kind letter of last week, which reached us on a rainy day. ";
  std::string letter = "Dear Anna, this is a short tset of the new address before the holidays. ";
  std::string paragraph;
  for (int n = 1;; ++n) {
    paragraph.clear();
    if (n == 5) paragraph = "The photographs are here: " + LongLink(linkLength) + " and more ";
    while (paragraph.size() < 500) paragraph += sentence;
    if (letter.size() + paragraph.size() + 600 >= length) break;
    letter += paragraph + "\n";
  }
  letter += "The spell chekcer found nothing else to mend. ";
  while (letter.size() < length) letter += sentence;
  letter.resize(length - 1);
  return letter + ".";
}
