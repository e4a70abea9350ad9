#pragma once
// The settings tree ("config.misc.firstrun", "config.osd.language"...) and the settings file.
//
// Elements hold a value, a default and a saved value. The settings file holds, for every element
// whose saved value differs from its default, one line "config.misc.firstrun=false"; lines of keys
// that no element claims are kept as they were. An element added after the file was loaded takes
// the file's value for its path at once, as the real front end does.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/Result.h"

enum class ConfigKey { Left, Right, Ok, Home, End };

class ConfigElement {
 public:
  virtual ~ConfigElement() = default;

  // The value as the settings file stores it, and back; fromString fails on a text that is no
  // value of this element (the element keeps its value).
  virtual std::string toString() const = 0;
  virtual bool fromString(const std::string& stored) = 0;
  virtual std::string defaultString() const = 0;
  // What a config list shows for the value ("yes", a choice's description...).
  virtual std::string getText() const = 0;
  // A key on the element's row in a config list (left/right change a choice).
  virtual void handleKey(ConfigKey key) = 0;

  // True when the value differs from the saved one.
  bool isChanged() const { return toString() != savedValue_; }
  // Remembers the value as saved; configfile.save() then writes it. Elements under the tree
  // record their saved value there; loose elements (backup options) keep it to themselves.
  void save();
  // Goes back to the saved value.
  void cancel() { fromString(savedValue_); }

  // Called after every change of the value.
  std::vector<std::function<void()>> notifiers;

  // Set by ConfigSubsection::add.
  const std::string& path() const { return path_; }

 protected:
  void changed();
  std::string savedValue_;

 private:
  friend class ConfigSubsection;
  friend class ConfigFile;
  std::string path_;
};

class ConfigBoolean : public ConfigElement {
 public:
  // descriptions: what a list shows for false and for true.
  explicit ConfigBoolean(bool defaultValue = false,
                         std::pair<std::string, std::string> descriptions = {"false", "true"});
  bool value() const { return value_; }
  void setValue(bool value);

  std::string toString() const override { return value_ ? "true" : "false"; }
  bool fromString(const std::string& stored) override;
  std::string defaultString() const override { return default_ ? "true" : "false"; }
  std::string getText() const override;
  void handleKey(ConfigKey key) override;

 private:
  bool value_;
  bool default_;
  std::pair<std::string, std::string> descriptions_;
};

// Shown as "yes"/"no" (translated through the front end's catalogue); stored as "true"/"false".
class ConfigYesNo : public ConfigBoolean {
 public:
  explicit ConfigYesNo(bool defaultValue = false);
};

class ConfigSelection : public ConfigElement {
 public:
  using Choice = std::pair<std::string, std::string>;  // key, description
  // The default must be one of the keys; an unknown default falls back to the first choice.
  ConfigSelection(std::vector<Choice> choices, std::string defaultKey);
  const std::string& value() const { return value_; }
  bool setValue(const std::string& key);  // false for a key that is no choice
  const std::vector<Choice>& choices() const { return choices_; }

  std::string toString() const override { return value_; }
  bool fromString(const std::string& stored) override { return setValue(stored); }
  std::string defaultString() const override { return default_; }
  std::string getText() const override;  // the chosen key's description
  void handleKey(ConfigKey key) override;

 private:
  std::vector<Choice> choices_;
  std::string value_;
  std::string default_;
};

class ConfigText : public ConfigElement {
 public:
  explicit ConfigText(std::string defaultValue = "");
  const std::string& value() const { return value_; }
  void setValue(std::string value);

  std::string toString() const override { return value_; }
  bool fromString(const std::string& stored) override;
  std::string defaultString() const override { return default_; }
  std::string getText() const override { return value_; }
  void handleKey(ConfigKey) override {}

 private:
  std::string value_;
  std::string default_;
};

class ConfigSubsection {
 public:
  explicit ConfigSubsection(std::string path);
  ConfigSubsection(const ConfigSubsection&) = delete;
  ConfigSubsection& operator=(const ConfigSubsection&) = delete;

  const std::string& path() const { return path_; }  // "config.misc"

  // The named subsection, made on first use.
  ConfigSubsection& subsection(const std::string& name);

  // Attaches a new element under `name`, replacing one of that name, and gives it the value that
  // the settings file holds for its path, if any:
  //   config.misc.add<ConfigBoolean>("firstrun", true);
  template <class E, class... Args>
  E& add(const std::string& name, Args&&... args) {
    auto element = std::make_unique<E>(std::forward<Args>(args)...);
    E& ref = *element;
    attach(name, std::move(element));
    return ref;
  }

  // The element under `name`, or null.
  ConfigElement* find(const std::string& name) const;
  template <class E>
  E* find(const std::string& name) const {
    return dynamic_cast<E*>(find(name));
  }

  // Every element below this subsection, depth first, in the order they were added.
  void forEachElement(const std::function<void(ConfigElement&)>& visit) const;

 private:
  void attach(const std::string& name, std::unique_ptr<ConfigElement> element);
  std::string path_;
  std::vector<std::pair<std::string, std::unique_ptr<ConfigElement>>> elements_;
  std::vector<std::pair<std::string, std::unique_ptr<ConfigSubsection>>> subsections_;
};

// The root "config" with the subsections and elements that the front end itself uses:
// config.misc.firstrun (ConfigBoolean, default true), config.misc.epgcache_filename (ConfigText,
// default "/media/hdd/epg.dat") and config.osd.language (ConfigText, default "en_GB"). A module
// that adds an element under a name that exists replaces it: look elements up by name rather
// than keeping a reference across module loads.
struct ConfigRoot : ConfigSubsection {
  ConfigRoot();
  ConfigSubsection& misc;  // config.misc (firstrun, epgcache_filename...)
  ConfigSubsection& osd;   // config.osd (language)
};
extern ConfigRoot config;

// A row of a config list: the label shown and the element it edits.
struct ConfigListEntry {
  std::string label;
  ConfigElement* element;
};
inline ConfigListEntry getConfigListEntry(std::string label, ConfigElement& element) {
  return ConfigListEntry{std::move(label), &element};
}

class ConfigFile {
 public:
  // Reads the settings file and gives every element of the tree the value stored for it (an
  // element whose stored text is no value of it keeps its value, and the line is kept as it is).
  // A missing file is an empty one. A line that is not "key=value" is reported to the front
  // end's log with file and line ("settings:3: expected '='") and skipped. Fails only when an
  // existing file cannot be read; the values loaded before stay then.
  Result<void> load(const std::string& path = "/etc/enigma2/settings");
  // Writes every saved value that differs from its default, plus the kept unknown lines, sorted
  // by key, to a temporary file beside the settings file, syncs it and renames it over the old
  // one: a failed save leaves the old file whole. The new file keeps the old one's permissions.
  Result<void> save();
  const std::string& path() const { return path_; }

  // The stored text for a full key ("config.misc.firstrun"), if the file or a save set one.
  std::optional<std::string> storedValue(const std::string& key) const;
  void setStoredValue(const std::string& key, std::optional<std::string> value);

 private:
  std::string path_ = "/etc/enigma2/settings";
  std::map<std::string, std::string> stored_;
};
extern ConfigFile configfile;
