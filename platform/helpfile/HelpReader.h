#pragma once
// Reads a help file (UTF-8) into a HelpDocument. The file is HTML of a small
// subset: title; h1 to h6 (h4 to h6 as h3); p, div, br, hr; ul, ol and li,
// nested; pre; b, strong, i, em; a href="#id" (links to other files show as
// plain text) and id= or name= on any element; comments; the common named
// entities and numeric ones. Other tags are left out and their text kept;
// head, script and style are left out with their text. A file without any
// tag is plain text: its blank lines part paragraphs.

#include <string>

#include "platform/helpfile/HelpDocument.h"

namespace helpfile {

HelpDocument ReadHelpDocument(const std::string& utf8);

}  // namespace helpfile
