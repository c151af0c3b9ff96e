// Builds a help file from a text source (the tool vaze-helpc and the tests use it).
//
// The source is lines; those beginning with "@" are directives, all others are text of the
// topic above them ("@@" writes a line beginning with "@"):
//   @topic LEVEL TITLE       a topic; level 1 for the first, a deeper topic is a link of the
//                            last topic one level up, and the title line's third word on is
//                            its link title ("VAZEDEMO - Using menus" gives "Using menus")
//   @key PROGRAM|CONTEXT|ITEM   an index key for the topic above (parts may be empty)
//   @via-up                  the topic is shown through its up topic
//   @# ...                   a comment
#pragma once

#include <string>

namespace helpc {

// The help file's bytes for the source; 0, or 1 with a message naming the source line.
[[nodiscard]] int Build(const std::string& source, std::string* file, std::string* error);

}  // namespace helpc
