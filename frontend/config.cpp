/*
 * Keeps typed settings in a tree and their texts in a flat map keyed by full path, which is what
 * the settings file holds. A value travels from file to map in ConfigFile::load, and from map to
 * element through takeStoredValue, both on load and when an element is attached. The way back has
 * two steps: ConfigElement::save puts the text in the map, then ConfigFile::save writes the whole
 * map to disk. Setters call the notifiers only when the value really changes.
 */
#include "frontend/config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "frontend/Language.h"
#include "frontend/Log.h"

// The settings file first: the tree's constructor reads stored values from it.
ConfigFile configfile;
ConfigRoot config;

// --- elements ---

void ConfigElement::save() {
  savedValue_ = toString();
  if (path_.empty()) return;
  // A value equal to the default needs no line. With a default of true, saving false stores
  // "config.misc.firstrun=false", and saving true later removes it again.
  if (savedValue_ == defaultString()) {
    configfile.setStoredValue(path_, std::nullopt);
  } else {
    configfile.setStoredValue(path_, savedValue_);
  }
}

void ConfigElement::changed() {
  // Runs over a copy, because a notifier may add or remove notifiers, which would invalidate an
  // iteration over the member itself.
  std::vector<std::function<void()>> calls = notifiers;
  for (auto& call : calls) {
    if (call) call();
  }
}

ConfigBoolean::ConfigBoolean(bool defaultValue, std::pair<std::string, std::string> descriptions)
    : value_(defaultValue), default_(defaultValue), descriptions_(std::move(descriptions)) {
  savedValue_ = toString();
}

void ConfigBoolean::setValue(bool value) {
  if (value == value_) return;
  value_ = value;
  changed();
}

// Accepts both spellings, but toString() writes lower case, so a stored "True" becomes "true" once
// saved, or loses its line if true is the default.
bool ConfigBoolean::fromString(const std::string& stored) {
  if (stored == "true" || stored == "True") {
    setValue(true);
  } else if (stored == "false" || stored == "False") {
    setValue(false);
  } else {
    return false;
  }
  return true;
}

std::string ConfigBoolean::getText() const {
  return frontendTranslate(value_ ? descriptions_.second : descriptions_.first);
}

void ConfigBoolean::handleKey(ConfigKey key) {
  switch (key) {
    case ConfigKey::Left:
    case ConfigKey::Right:
    case ConfigKey::Ok:
      setValue(!value_);
      break;
    case ConfigKey::Home:
      setValue(false);
      break;
    case ConfigKey::End:
      setValue(true);
      break;
  }
}

ConfigYesNo::ConfigYesNo(bool defaultValue) : ConfigBoolean(defaultValue, {"no", "yes"}) {}

ConfigSelection::ConfigSelection(std::vector<Choice> choices, std::string defaultKey)
    : choices_(std::move(choices)) {
  bool known = std::any_of(choices_.begin(), choices_.end(),
                           [&](const Choice& choice) { return choice.first == defaultKey; });
  if (!known) defaultKey = choices_.empty() ? "" : choices_.front().first;
  value_ = default_ = defaultKey;
  savedValue_ = value_;
}

bool ConfigSelection::setValue(const std::string& key) {
  // The result tells whether the key is a choice, not whether anything changed: choosing the
  // current key again returns true without calling the notifiers.
  bool known = std::any_of(choices_.begin(), choices_.end(),
                           [&](const Choice& choice) { return choice.first == key; });
  if (!known) return false;
  if (key != value_) {
    value_ = key;
    changed();
  }
  return true;
}

std::string ConfigSelection::getText() const {
  for (const Choice& choice : choices_) {
    if (choice.first == value_) return choice.second;
  }
  return value_;
}

void ConfigSelection::handleKey(ConfigKey key) {
  if (choices_.empty()) return;
  size_t count = choices_.size();
  size_t index = 0;
  while (index < count && choices_[index].first != value_) ++index;
  if (index == count) index = 0;
  switch (key) {
    case ConfigKey::Left:
      // Adding count first keeps the unsigned index from wrapping below zero: with 3 choices, Left
      // on index 0 gives (0 + 3 - 1) % 3 = 2, the last one.
      index = (index + count - 1) % count;
      break;
    case ConfigKey::Right:
    case ConfigKey::Ok:
      index = (index + 1) % count;
      break;
    case ConfigKey::Home:
      index = 0;
      break;
    case ConfigKey::End:
      index = count - 1;
      break;
  }
  setValue(choices_[index].first);
}

ConfigText::ConfigText(std::string defaultValue)
    : value_(defaultValue), default_(std::move(defaultValue)) {
  savedValue_ = value_;
}

void ConfigText::setValue(std::string value) {
  if (value == value_) return;
  value_ = std::move(value);
  changed();
}

bool ConfigText::fromString(const std::string& stored) {
  setValue(stored);
  return true;
}

// --- the tree ---

ConfigSubsection::ConfigSubsection(std::string path) : path_(std::move(path)) {}

ConfigSubsection& ConfigSubsection::subsection(const std::string& name) {
  for (auto& [existing, child] : subsections_) {
    if (existing == name) return *child;
  }
  // Children are held by pointer, so references handed out earlier stay valid when the vector
  // grows; ConfigRoot's misc and osd depend on this.
  subsections_.emplace_back(name, std::make_unique<ConfigSubsection>(path_ + "." + name));
  return *subsections_.back().second;
}

namespace {

// Gives a tree element the file's value for its path. A stored text that is no value of the
// element is left in the file as it was, and logged.
void takeStoredValue(ConfigElement& element) {
  std::optional<std::string> stored = configfile.storedValue(element.path());
  if (!stored) return;
  if (!element.fromString(*stored)) {
    frontendLog("settings: " + element.path() + ": '" + *stored + "' is no value of it, kept");
  }
}

}  // namespace

void ConfigSubsection::attach(const std::string& name, std::unique_ptr<ConfigElement> element) {
  // The path must be set before takeStoredValue, which looks the value up by it. The saved value
  // is taken afterwards, so a freshly attached element does not report itself as changed.
  element->path_ = path_ + "." + name;
  takeStoredValue(*element);
  element->savedValue_ = element->toString();
  for (auto& [existing, held] : elements_) {
    if (existing == name) {
      // Replacing keeps the place in the order but destroys the old element, so pointers and
      // references to it become invalid.
      held = std::move(element);
      return;
    }
  }
  elements_.emplace_back(name, std::move(element));
}

ConfigElement* ConfigSubsection::find(const std::string& name) const {
  for (auto& [existing, held] : elements_) {
    if (existing == name) return held.get();
  }
  return nullptr;
}

void ConfigSubsection::forEachElement(const std::function<void(ConfigElement&)>& visit) const {
  for (auto& [name, element] : elements_) visit(*element);
  for (auto& [name, child] : subsections_) child->forEachElement(visit);
}

// The base is built before the members, so subsection() can already be used to bind the two
// references. The settings file object is still empty at this point, so the defaults hold until
// load().
ConfigRoot::ConfigRoot()
    : ConfigSubsection("config"), misc(subsection("misc")), osd(subsection("osd")) {
  misc.add<ConfigBoolean>("firstrun", true);
  misc.add<ConfigText>("epgcache_filename", "/media/hdd/epg.dat");
  osd.add<ConfigText>("language", "en_GB");
}

// --- the settings file ---

namespace {

std::string baseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// write() may take just part of the text, so the loop goes on from what was accepted: if 100 of
// 250 bytes went out, the next call offers the remaining 150. A result of 0 is reported as a full
// disk rather than retried forever.
Result<void> writeAll(int fd, const std::string& text) {
  size_t written = 0;
  while (written < text.size()) {
    ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Error::fromErrno("write", n < 0 ? errno : ENOSPC);
    written += static_cast<size_t>(n);
  }
  return {};
}

}  // namespace

Result<void> ConfigFile::load(const std::string& path) {
  // Set before the file is opened, so a later save() goes to this path even if the file does not
  // exist yet.
  path_ = path;
  std::FILE* in = std::fopen(path.c_str(), "r");
  if (!in) {
    if (errno != ENOENT) return Error::fromErrno("settings: cannot read " + path, errno);
    stored_.clear();
    return {};
  }
  // Lines are gathered here first, so that a read error halfway leaves the earlier stored values
  // untouched.
  std::map<std::string, std::string> loaded;
  std::string name = baseName(path);
  char* buffer = nullptr;
  size_t capacity = 0;
  int number = 0;
  for (ssize_t length; (length = ::getline(&buffer, &capacity, in)) >= 0;) {
    ++number;
    std::string line(buffer, static_cast<size_t>(length));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.empty()) continue;
    size_t equals = line.find('=');
    std::string where = name + ":" + std::to_string(number) + ": ";
    if (equals == std::string::npos) {
      frontendLog(where + "expected '='");
    } else if (equals == 0) {
      frontendLog(where + "expected a key before '='");
    } else {
      // Splits at the first '=', so the value may hold more of them: "a=b=c" stores "b=c" under
      // "a". For a repeated key the last line wins.
      loaded[line.substr(0, equals)] = line.substr(equals + 1);
    }
  }
  // getline() returns -1 both at the end and on an error, and ferror() tells them apart. errno is
  // read before free() and fclose(), which could change it.
  int err = std::ferror(in) ? errno : 0;
  std::free(buffer);
  std::fclose(in);
  if (err) return Error::fromErrno("settings: cannot read " + path, err);
  // The map must be in place before the tree is visited, because takeStoredValue reads from it.
  stored_ = std::move(loaded);
  config.forEachElement([](ConfigElement& element) {
    takeStoredValue(element);
    element.savedValue_ = element.toString();
  });
  return {};
}

Result<void> ConfigFile::save() {
  std::string text;
  for (auto& [key, value] : stored_) text += key + "=" + value + "\n";

  // The temporary file sits in the same folder because rename() replaces a file atomically only
  // within one file system.
  std::string temporary = path_ + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return Error::fromErrno("settings: cannot make a temporary file for " + path_, errno);
  auto fail = [&](const std::string& what, int err) -> Result<void> {
    ::close(fd);
    ::unlink(temporary.c_str());
    return Error::fromErrno("settings: cannot " + what + " " + path_, err);
  };
  struct stat old;
  // mkstemp() creates the file for its owner alone, so the old file's permission bits are carried
  // over; the first settings file gets 0644.
  mode_t mode = ::stat(path_.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  if (::fchmod(fd, mode) != 0) return fail("set the mode of", errno);
  if (Result<void> written = writeAll(fd, text); !written) {
    return fail("write", written.error().errnoValue);
  }
  // The contents must reach the disk before the rename, or a power cut could leave the new name on
  // an incomplete file.
  if (::fsync(fd) != 0) return fail("sync", errno);
  // The descriptor is not to be closed a second time after a failed close(), so this branch cleans
  // up by itself instead of calling fail().
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temporary.c_str());
    return Error::fromErrno("settings: cannot write " + path_, err);
  }
  if (::rename(temporary.c_str(), path_.c_str()) != 0) {
    int err = errno;
    ::unlink(temporary.c_str());
    return Error::fromErrno("settings: cannot replace " + path_, err);
  }
  // The rename itself reaches the disk with the folder.
  size_t slash = path_.rfind('/');
  // Keeping the slash makes "/settings" give "/" rather than an empty folder name; a path without
  // any slash uses the current folder.
  std::string folder = slash == std::string::npos ? "." : path_.substr(0, slash + 1);
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

std::optional<std::string> ConfigFile::storedValue(const std::string& key) const {
  auto it = stored_.find(key);
  if (it == stored_.end()) return std::nullopt;
  return it->second;
}

// No value means no line in the file. Only the map changes here; the disk follows with the next
// save().
void ConfigFile::setStoredValue(const std::string& key, std::optional<std::string> value) {
  if (value) {
    stored_[key] = std::move(*value);
  } else {
    stored_.erase(key);
  }
}
