/*
 * Turns profile text into a Profile, one keyed line at a time. Each line is trimmed, split into
 * words and run through a chain of tests on its key and word count; the branch that fits fills its
 * field or returns an error naming the line. Checks that need the whole profile, such as whether a
 * named partition exists, wait until the last line is read. Loading from disk only adds reading
 * the file and finding the folder that relative sources start from.
 */
#include "box/Profile.h"

#include <fstream>
#include <sstream>

#include "frontend/Text.h"

namespace box {

namespace {

// Splits at blanks; a word in double quotes may hold blanks (\" and \\ inside).
Result<std::vector<std::string>> splitWords(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        // The character after a backslash is taken as it is, so "a\"b" gives a"b and does not end
        // at the inner quote. A backslash that ends the line stays an ordinary character.
        if (c == '\\' && i < line.size()) {
          word += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word += c;
        }
      }
      if (!closed) return Error{"unterminated quote"};
    } else {
      // Quotes count only at the start of a word: a"b is read as those three characters.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        word += line[i++];
    }
    // Also reached for "", which gives an empty word, so callers cannot assume that a word has a
    // first character.
    words.push_back(word);
  }
  return words;
}

// The rest of a line after its key, as one text; quotes around the whole are removed.
std::string restOfLine(const std::string& line, const std::string& key) {
  // Cut from the line itself and not joined from its words, so runs of blanks inside the value
  // survive: "model  Tol  Box" gives "Tol  Box".
  std::string rest = trimmed(line.substr(line.find(key) + key.size()));
  // Only the outer pair goes; unlike in splitWords, backslashes inside stay as written.
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
    rest = rest.substr(1, rest.size() - 2);
  return rest;
}

// With the folder "/p", "x/y" gives "/p/x/y" while "/z" stays "/z".
std::string absoluteFrom(const std::string& folder, const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  return folder + "/" + path;
}

}  // namespace

// The pointer leads into `partitions`, so adding a partition may make it invalid.
const PartitionSpec* Profile::partition(const std::string& name) const {
  for (const PartitionSpec& p : partitions)
    if (p.name == name) return &p;
  return nullptr;
}

std::string quoteWord(const std::string& value) {
  // An empty value needs the quotes too, or splitWords would see no word at all.
  if (!value.empty() && value.find_first_of(" \t\r\"\\") == std::string::npos) return value;
  std::string quoted = "\"";
  for (char c : value) {
    // These are the two characters that splitWords reads specially inside quotes; a"b is written
    // as "a\"b".
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::optional<std::string> defaultUsbFolder(const std::string& boxtype) {
  if (boxtype == "tolbox4k") return "tolbox/tb4k";
  if (boxtype == "tolboxhd") return "tolbox/tbhd";
  return std::nullopt;
}

Result<uint64_t> parseSize(const std::string& text) {
  if (text.empty()) return Error{"empty size"};
  uint64_t value = 0;
  size_t i = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Tested before the multiplication: up to this limit, value * 10 plus any digit still fits in
    // 64 bits.
    if (value > (UINT64_MAX - 9) / 10) return Error{"size too large: " + text};
    value = value * 10 + static_cast<uint64_t>(text[i] - '0');
  }
  // No digit was read, as in "M" or "-5".
  if (i == 0) return Error{"bad size '" + text + "'"};
  // The unit is the whole remainder, so "64MB" and "64 M" are refused while "2K" gives 2 * 1024 =
  // 2048.
  std::string unit = text.substr(i);
  uint64_t factor = 1;
  if (unit == "K")
    factor = 1024;
  else if (unit == "M")
    factor = 1024 * 1024;
  else if (unit == "G")
    factor = 1024ull * 1024 * 1024;
  else if (!unit.empty())
    return Error{"bad size '" + text + "'"};
  return value * factor;
}

// Whole parts are compared, so "/a/../b" is refused but "/a..b" passes. Empty parts, as in
// "/a//b", are accepted.
bool isSafeReceiverPath(const std::string& path) {
  if (path.empty() || path[0] != '/') return false;
  std::stringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/'))
    if (part == "." || part == "..") return false;
  return true;
}

Result<Profile> parseProfile(const std::string& text, const std::string& name,
                             const std::string& folder) {
  Profile profile;
  profile.source = name;
  std::vector<std::string> lines;
  {
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
  }
  // Both "usbfolder none" and a missing line leave the field empty. This flag tells them apart, so
  // that only the missing line gets the model's default.
  bool usbfolderGiven = false;
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    // Fixed before a `<<WORD` text moves `n` on, so an error in that text names the line that
    // opened it.
    const size_t lineNumber = n + 1;
    auto fail = [&](const std::string& message) -> Error {
      return Error{name + ":" + std::to_string(lineNumber) + ": " + message};
    };
    std::string entry = trimmed(line);
    if (entry.empty() || entry[0] == '#') continue;
    auto split = splitWords(entry);
    if (!split) return fail(split.error().message);
    std::vector<std::string> w = std::move(split.value());
    const std::string& key = w[0];
    // Counts the words after the key: need(2, 4) accepts lines of three to five words. A line with
    // the wrong count fits no branch and ends in the last one.
    auto need = [&](size_t min, size_t max) { return w.size() >= min + 1 && w.size() <= max + 1; };
    auto pathArg = [&](const std::string& p) -> Result<std::string> {
      if (!isSafeReceiverPath(p)) return fail("not an absolute receiver path: '" + p + "'");
      return p;
    };

    if (key == "boxtype" && need(1, 1)) {
      profile.boxtype = w[1];
    } else if (key == "model" && w.size() >= 2) {
      profile.model = restOfLine(entry, "model");
    } else if (key == "image" && need(2, 2)) {
      profile.version = w[1];
      profile.build = w[2];
    } else if (key == "usbfolder" && need(1, 1)) {
      if (w[1] == "none") {
        profile.usbfolder.reset();
      } else {
        // The slash is added only for the check; the folder is stored without it, as in
        // "tolbox/tb4k".
        if (!isSafeReceiverPath("/" + w[1])) return fail("bad USB-update folder '" + w[1] + "'");
        profile.usbfolder = w[1];
      }
      usbfolderGiven = true;
    } else if (key == "hd" && need(1, 1) && (w[1] == "yes" || w[1] == "no")) {
      profile.hd = w[1] == "yes";
    } else if (key == "partition" && need(2, 4)) {
      PartitionSpec p;
      // "ro" is taken off first so that the size is found by count alone: "hdd block 64M ro"
      // leaves a size, "hdd block ro" leaves none. The test for more than three words keeps a "ro"
      // in the kind's place from being taken as the flag.
      if (w.back() == "ro" && w.size() > 3) {
        p.readOnly = true;
        w.pop_back();
      }
      p.name = w[1];
      // The name becomes one folder below /media, so a slash is refused, and the ban on a leading
      // dot also covers "." and "..". The test for empty comes first because the last one looks at
      // the first character.
      if (p.name.empty() || p.name.find('/') != std::string::npos || p.name[0] == '.')
        return fail("bad partition name '" + p.name + "'");
      if (profile.partition(p.name)) return fail("partition '" + p.name + "' given twice");
      if (w[2] == "block") {
        p.kind = PartitionSpec::Kind::Block;
      } else if (w[2] == "none") {
        p.kind = PartitionSpec::Kind::None;
      } else {
        return fail("partition kind must be 'block' or 'none', not '" + w[2] + "'");
      }
      // Five words are still there only when the last one was not "ro".
      if (w.size() == 5) return fail("bad 'partition' line");
      if (w.size() == 4) {
        if (p.kind == PartitionSpec::Kind::None)
          return fail("a partition without a block device has no size");
        auto size = parseSize(w[3]);
        if (!size) return fail(size.error().message);
        if (*size < 1024 * 1024) return fail("a sized partition needs at least 1M");
        p.size = *size;
      }
      profile.partitions.push_back(p);
    } else if ((key == "file" || key == "exec") && w.size() >= 2) {
      FileSpec f;
      auto path = pathArg(w[1]);
      if (!path) return path.error();
      f.path = *path;
      f.executable = key == "exec";
      // A path with nothing after it makes an empty file.
      if (w.size() == 2) {
        f.kind = FileSpec::Kind::Text;
      } else if (w.size() == 4 && w[2] == "from") {
        f.kind = FileSpec::Kind::Copy;
        f.source = absoluteFrom(folder, w[3]);
      } else if (w.size() == 3 && w[2].rfind("<<", 0) == 0 && w[2].size() > 2) {
        const std::string end = w[2].substr(2);
        f.kind = FileSpec::Kind::Text;
        bool closed = false;
        // Moves the outer loop's own index, so the body is never parsed as keys and parsing goes
        // on after the end word. Body lines are taken untrimmed, so the end word must stand alone
        // on its line without indentation.
        while (++n < lines.size()) {
          std::string body = lines[n];
          if (!body.empty() && body.back() == '\r') body.pop_back();
          if (body == end) {
            closed = true;
            break;
          }
          // Each body line gets its newline back, so a text with at least one line ends in one.
          f.text += body + "\n";
        }
        if (!closed) return fail("no line '" + end + "' ends the text of " + f.path);
      } else {
        return fail("expected '" + key + " PATH', '" + key + " PATH from SOURCE' or '" + key +
                    " PATH <<WORD'");
      }
      profile.files.push_back(f);
    } else if (key == "dir" && need(1, 1)) {
      auto path = pathArg(w[1]);
      if (!path) return path.error();
      // Folders go into the same list as files, which keeps the order of the profile's lines.
      profile.files.push_back(FileSpec{*path, FileSpec::Kind::Folder, "", "", false});
    } else if (key == "settings" && w.size() >= 2) {
      std::string setting = restOfLine(entry, "settings");
      if (setting.find('=') == std::string::npos) return fail("expected 'settings KEY=VALUE'");
      profile.settings.push_back(setting);
    } else if (key == "picons" && need(2, 2)) {
      auto path = pathArg(w[1]);
      if (!path) return path.error();
      // Read as a size, so "2K" means 2048 picons. The upper limit also keeps the cast to int
      // below in range.
      auto count = parseSize(w[2]);
      if (!count || *count > 100000) return fail("bad picon count '" + w[2] + "'");
      profile.picons.push_back(PiconSpec{*path, static_cast<int>(*count)});
    } else if (key == "package" && w.size() >= 4 && (w[3] == "installed" || w[3] == "feed")) {
      PackageSpec p;
      p.name = w[1];
      p.version = w[2];
      p.installed = w[3] == "installed";
      // Only these characters pass, so neither value can hold a slash, a blank or a line break.
      // The cast is needed because isalnum is undefined for negative char values.
      for (char c : p.name + p.version)
        if (!(isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' ||
              c == '_'))
          return fail("bad package name or version '" + p.name + " " + p.version + "'");
      // Words after "installed" or "feed" are the package's files; there may be none.
      for (size_t i = 4; i < w.size(); ++i) {
        auto path = pathArg(w[i]);
        if (!path) return path.error();
        p.files.push_back(*path);
      }
      profile.packages.push_back(p);
    } else if (key == "fault" && w.size() >= 3) {
      FaultSpec f;
      f.command = w[1];
      std::string action;
      // The word counts differ because only install names a package: "fault update fail" has three
      // words, "fault install NAME hang" has four.
      if (f.command == "update" && w.size() == 3) {
        action = w[2];
      } else if (f.command == "install" && w.size() == 4) {
        f.package = w[2];
        action = w[3];
      } else {
        return fail("expected 'fault update fail|hang' or 'fault install NAME fail|hang'");
      }
      if (action == "fail")
        f.action = FaultSpec::Action::Fail;
      else if (action == "hang")
        f.action = FaultSpec::Action::Hang;
      else
        return fail("a fault is 'fail' or 'hang', not '" + action + "'");
      profile.faults.push_back(f);
    } else if (key == "network" && w.size() >= 2) {
      if (w[1] == "reports-after" && w.size() == 3) {
        auto ms = parseSize(w[2]);
        if (!ms) return fail("bad time '" + w[2] + "'");
        profile.network = NetworkSpec{NetworkSpec::Kind::ReportsAfter, static_cast<int64_t>(*ms)};
      } else if (w[1] == "never" && w.size() == 2) {
        profile.network = NetworkSpec{NetworkSpec::Kind::Never, 0};
      } else if (w[1] == "late" && w.size() == 2) {
        profile.network = NetworkSpec{NetworkSpec::Kind::ReportsAfter, 60000};
      } else {
        return fail("expected 'network reports-after MS', 'network never' or 'network late'");
      }
    } else if (key == "ofgwrite" && need(1, 1) && (w[1] == "yes" || w[1] == "no")) {
      profile.ofgwrite = w[1] == "yes";
    } else if (key == "leave-out" && need(1, 1)) {
      // A bare path is taken from the Python folder: "Screens/About.py" becomes
      // "/usr/lib/enigma2/python/Screens/About.py". Both forms then go through the same path
      // check.
      std::string p = w[1][0] == '/' ? w[1] : "/usr/lib/enigma2/python/" + w[1];
      auto path = pathArg(p);
      if (!path) return path.error();
      profile.leaveOut.push_back(*path);
    } else if (key == "stage-layer" && need(1, 1) && w[1][0] == '/') {
      profile.stageLayer = w[1];
    } else if (key == "stick-zip" && need(2, 2)) {
      profile.stickZips.push_back(StickZipSpec{w[1], absoluteFrom(folder, w[2])});
    } else {
      // Used only to choose the message. A new key needs an entry here besides its branch, or a
      // malformed line with it would be called unknown.
      static const char* known[] = {"boxtype",   "model",     "image",      "usbfolder", "hd",
                                    "partition", "file",      "exec",       "dir",       "settings",
                                    "picons",    "package",   "fault",      "network",   "ofgwrite",
                                    "leave-out", "stick-zip", "stage-layer"};
      for (const char* k : known)
        if (key == k) return fail("bad '" + key + "' line");
      return fail("unknown key '" + key + "'");
    }
  }
  if (profile.boxtype.empty()) return Error{name + ": no 'boxtype' line"};
  if (profile.version.empty()) return Error{name + ": no 'image' line"};
  if (!usbfolderGiven) profile.usbfolder = defaultUsbFolder(profile.boxtype);
  // Checked after the loop because a partition line may come later than the stick-zip line that
  // names it.
  for (const StickZipSpec& z : profile.stickZips)
    if (!profile.partition(z.partition))
      return Error{name + ": stick-zip names no partition '" + z.partition + "'"};
  std::vector<std::string> paths;
  for (const FileSpec& f : profile.files) paths.push_back(f.path);
  for (const PiconSpec& p : profile.picons) paths.push_back(p.folder);
  for (const std::string& path : paths)
    if (path.rfind("/media/", 0) == 0) {
      // 7 is the length of "/media/". In "/media/hdd/picon" the next slash is at 10, so 10 - 7 = 3
      // characters give "hdd". Without a further slash the count is huge and substr takes the
      // rest.
      std::string part = path.substr(7, path.find('/', 7) - 7);
      if (!profile.partition(part))
        return Error{name + ": " + path + " lies on no partition of the profile"};
    }
  return profile;
}

Result<Profile> loadProfile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return Error{path + ": cannot read the profile"};
  std::stringstream text;
  text << in.rdbuf();
  std::string folder = ".";
  size_t slash = path.rfind('/');
  // "/a.profile" gives "/", "x/a.profile" gives "x", and a bare name keeps ".".
  if (slash != std::string::npos) folder = slash == 0 ? "/" : path.substr(0, slash);
  return parseProfile(text.str(), path, folder);
}

}  // namespace box
