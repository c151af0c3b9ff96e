// The help file builder.
#include "vaze/helpc/helpc.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "vaze/help.h"

namespace helpc {
namespace {

constexpr int kMaxTitle = 75;  // " %s " fits the top of the frame

// Parse fills the level, title, lines, keys and via_up; Link works out the rest. up and next are
// indices into the topics vector. A next of 0 can mean "none" because topic 0 is the first and so
// follows no other topic.
struct Topic {
  int level = 1;
  std::string title;
  std::vector<std::string> lines;
  std::vector<std::string> keys;
  bool via_up = false;
  int up = 0, next = 0, links = 0;
};

// One fixed-length record: the text cut or padded to width, then CR LF. Callers pass the record
// size less 2, so an index line is 54 characters (48 of key, 6 of number) and 56 bytes in the
// file.
std::string Fixed(const std::string& text, std::size_t width) {
  std::string s = text.substr(0, width);
  s.resize(width, ' ');
  return s + "\r\n";
}

// All five values go to snprintf whatever the format uses; arguments beyond the format's own are
// ignored. Each conversion must be %ld, since the values are passed as long.
std::string Format(const char* format, long a, long b, long c = 0, long d = 0, long e = 0) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, a, b, c, d, e);
  return buf;
}

// Returns false so that Parse can report and leave in one statement.
bool Fail(std::string* error, int line, const std::string& what) {
  *error = "line " + std::to_string(line) + ": " + what;
  return false;
}

// One pass over the source. @key, @via-up and text lines all apply to the last topic pushed, so
// the order of the lines decides what belongs where. On failure the topics read so far stay in the
// vector.
bool Parse(const std::string& source, std::vector<Topic>* topics, std::string* error) {
  int n = 0;
  std::size_t pos = 0;
  while (pos < source.size()) {
    std::size_t end = source.find('\n', pos);
    if (end == std::string::npos) end = source.size();
    std::string line = source.substr(pos, end - pos);
    pos = end + 1;
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Tested before the other "@" forms, which would refuse it as an unknown directive, and before
    // the check for text ahead of the first topic.
    if (line.rfind("@#", 0) == 0) continue;
    if (line.rfind("@topic ", 0) == 0) {
      Topic t;
      // Column 7 is just after "@topic ". For "@topic 2 VAZEDEMO - Using menus" atoi stops at the
      // blank with 2, cut is 8 and the title starts at column 9. A level that is no number gives 0
      // and is refused below.
      t.level = std::atoi(line.c_str() + 7);
      const std::size_t cut = line.find(' ', 7);
      if (t.level < 1 || cut == std::string::npos) return Fail(error, n, "@topic needs a level and a title");
      t.title = line.substr(cut + 1);
      if (t.title.empty() || t.title.size() > kMaxTitle) return Fail(error, n, "a title has 1 to 75 characters");
      const int last = topics->empty() ? 0 : topics->back().level;
      // Levels may fall by any amount but rise only by one: 1, 2, 3, 1 passes and 1, 3 fails. Link
      // relies on this to find an up topic for each level above 1.
      if (topics->empty() ? t.level != 1 : t.level > last + 1)
        return Fail(error, n, "a topic is at most one level below the one before it, the first at level 1");
      topics->push_back(t);
      continue;
    }
    if (topics->empty()) {
      if (line.empty()) continue;
      return Fail(error, n, "text before the first @topic");
    }
    Topic& t = topics->back();
    if (line.rfind("@key ", 0) == 0) {
      const std::string spec = line.substr(5);
      // Without a first bar b takes over npos from a, so one test covers both missing bars. Bars
      // after the second stay in the item part.
      const std::size_t a = spec.find('|'), b = a == std::string::npos ? a : spec.find('|', a + 1);
      if (b == std::string::npos) return Fail(error, n, "@key needs PROGRAM|CONTEXT|ITEM");
      char key[kHelpKeySize + 1];
      help_key(key, spec.substr(0, a).c_str(), spec.substr(a + 1, b - a - 1).c_str(), spec.substr(b + 1).c_str());
      t.keys.emplace_back(key);
      continue;
    }
    if (line == "@via-up") {
      t.via_up = true;
      continue;
    }
    // Only the first "@" goes, so "@@key" becomes the text "@key". This comes before the length
    // check, which therefore counts the line as it will be written.
    if (line.rfind("@@", 0) == 0) {
      line.erase(0, 1);
    } else if (!line.empty() && line[0] == '@') {
      return Fail(error, n, "unknown directive " + line);
    }
    if (line.size() > kHelpTextWidth) return Fail(error, n, "a text line has at most 77 characters");
    t.lines.push_back(line);
  }
  if (topics->empty()) return Fail(error, n, "no @topic");
  return true;
}

// Up topics, next siblings and link counts from the levels.
bool Link(std::vector<Topic>* topics, std::string* error) {
  std::vector<int> parents;  // the last topic seen on each level
  for (int i = 0; i < static_cast<int>(topics->size()); ++i) {
    Topic& t = (*topics)[static_cast<std::size_t>(i)];
    // Cuts off the deeper levels of a finished branch or adds one slot for a new level. With
    // levels 1, 2, 3, 2 the last topic shrinks the list from three to two, finds topic 0 as its up
    // topic and takes the second slot itself.
    parents.resize(static_cast<std::size_t>(t.level));
    if (t.level > 1) t.up = parents[static_cast<std::size_t>(t.level - 2)];
    parents[static_cast<std::size_t>(t.level - 1)] = i;
    // The previous topic on this level, under the same up topic, gets this one as its next.
    for (int j = i - 1; j >= 0; --j) {
      Topic& before = (*topics)[static_cast<std::size_t>(j)];
      // A topic on a higher level ends the search: whatever lies before it belongs to another up
      // topic.
      if (before.level < t.level) break;
      if (before.level == t.level) {
        before.next = i;
        break;
      }
    }
    if (t.level > 1) {
      Topic& up = (*topics)[static_cast<std::size_t>(t.up)];
      // Counts direct links only. The limit keeps a real count from reaching 255, which has its
      // own meaning in the links field.
      if (++up.links > kHelpMaxLinks) {
        *error = "topic \"" + up.title + "\" has more than 254 links";
        return false;
      }
    }
  }
  // Done after all counting: set earlier, the 255 would be raised by the topic's own links and
  // fail the limit.
  for (Topic& t : *topics)
    if (t.via_up) t.links = kHelpViaUp;
  return true;
}

}  // namespace

// Parse and Link settle the topics, then the sizes of all parts are known and the bytes are put
// together in file order. *file is assigned only on success.
int Build(const std::string& source, std::string* file, std::string* error) {
  std::vector<Topic> topics;
  if (!Parse(source, &topics, error) || !Link(&topics, error)) return 1;
  std::vector<std::pair<std::string, int>> index;
  for (std::size_t i = 0; i < topics.size(); ++i)
    for (const std::string& k : topics[i].keys) index.emplace_back(k, static_cast<int>(i));
  // The index in key order, as a reader would look a key up.
  std::stable_sort(index.begin(), index.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  if (index.empty()) {
    *error = "no @key";
    return 1;
  }
  // The header holds the number of the last index line, not their count: three keys give N = 2. An
  // empty index would give -1, hence the refusal above.
  const long n = static_cast<long>(index.size()) - 1;
  std::vector<std::string> texts;
  // The texts are built ahead of the directory because each directory line needs the sizes of all
  // texts before its own.
  for (const Topic& t : topics) {
    std::string text = t.title + "\r\n";
    for (const std::string& l : t.lines) text += l + "\r\n";
    texts.push_back(text);
  }
  // Where the first text starts. Three keys and four topics give 13 + 56 * 3 + 32 * 4 = 309; each
  // topic then moves the offset on by the bytes of its text, line ends included.
  long offset = kHelpHeaderBytes + kHelpIndexBytes * (n + 1) + kHelpDirBytes * static_cast<long>(topics.size());
  std::string out = Fixed(Format("%ld %ld", n, static_cast<long>(topics.size())), kHelpHeaderBytes - 2);
  for (const auto& [key, topic] : index) out += Fixed(key + Format(" %5ld", topic, 0), kHelpIndexBytes - 2);
  for (std::size_t i = 0; i < topics.size(); ++i) {
    const Topic& t = topics[i];
    out += Fixed(Format(" %ld %ld %ld %ld %ld", offset, t.next, t.up, static_cast<long>(t.lines.size() + 1), t.links),
                 kHelpDirBytes - 2);
    offset += static_cast<long>(texts[i].size());
  }
  for (const std::string& text : texts) out += text;
  *file = out;
  return 0;
}

}  // namespace helpc
