#include "frontend/MessageBox.h"

#include <algorithm>

#include "frontend/ActionMap.h"
#include "frontend/Canvas.h"
#include "frontend/Label.h"
#include "frontend/Language.h"
#include "frontend/MenuList.h"

namespace {

constexpr int kCharPixels = 11;  // a skin pixel estimate of one character at the box's font
constexpr int kLinePixels = 28;
constexpr int kMargin = 20;

std::string titleFor(MessageBox::Type type) {
  switch (type) {
    case MessageBox::TYPE_YESNO:
      return frontendTranslate("Question");
    case MessageBox::TYPE_INFO:
      return frontendTranslate("Information");
    case MessageBox::TYPE_WARNING:
      return frontendTranslate("Warning");
    case MessageBox::TYPE_ERROR:
      return frontendTranslate("Error");
  }
  return "";
}

// The box's layout, sized to its text: as wide as its longest line allows, as high as the
// wrapped text and the answer rows need.
std::string layoutFor(const std::string& text, MessageBox::Type type) {
  int longest = 0;
  for (const auto& line : wrapText(text, 1000, false)) {
    longest = std::max(longest, static_cast<int>(codePoints(line).size()));
  }
  int width = std::clamp(longest * kCharPixels + 2 * kMargin, 400, 1100);
  int perLine = (width - 2 * kMargin) / kCharPixels;
  int lines = static_cast<int>(wrapText(text, std::max(1, perLine - 2), false).size());
  int textHeight = std::max(1, lines) * kLinePixels + 10;
  bool answers = type == MessageBox::TYPE_YESNO;
  int listHeight = answers ? 2 * kLinePixels : 0;
  int height = std::min(660, kMargin + textHeight + (answers ? 10 + listHeight : 0) + kMargin);
  textHeight = std::min(textHeight, height - 2 * kMargin - (answers ? 10 + listHeight : 0));
  std::string skin = "<screen name=\"MessageBox\" position=\"center,center\" size=\"" +
                     std::to_string(width) + "," + std::to_string(height) +
                     "\" backgroundColor=\"#00202838\">";
  skin += "<widget name=\"text\" position=\"" + std::to_string(kMargin) + "," +
          std::to_string(kMargin) + "\" size=\"" + std::to_string(width - 2 * kMargin) + "," +
          std::to_string(textHeight) + "\" font=\"Regular;22\" foregroundColor=\"white\" " +
          "transparent=\"1\"/>";
  if (answers) {
    skin += "<widget name=\"list\" position=\"" + std::to_string(kMargin) + "," +
            std::to_string(kMargin + textHeight + 10) + "\" size=\"" +
            std::to_string(width - 2 * kMargin) + "," + std::to_string(listHeight) +
            "\" font=\"Regular;22\" itemHeight=\"" + std::to_string(kLinePixels) +
            "\" transparent=\"1\"/>";
  }
  return skin + "</screen>";
}

}  // namespace

MessageBox::MessageBox(Session& owner, std::string text, Type type, Options options)
    : Screen(owner, layoutFor(text, type)),
      text_(std::move(text)),
      type_(type),
      options_(options),
      secondsLeft_(options.timeout > 0 ? options.timeout : -1),
      selected_(type == TYPE_YESNO ? options.defaultAnswer : true),
      baseTitle_(titleFor(type)) {
  add<Label>("text", text_);
  if (type_ == TYPE_YESNO) {
    auto& list = add<MenuList>(
        "list", std::vector<std::string>{frontendTranslate("Yes"), frontendTranslate("No")});
    list.moveToIndex(selected_ ? 0 : 1);
  }
  add<ActionMap>("actions", std::vector<std::string>{"OkCancelActions", "DirectionActions"},
                 ActionMap::Actions{
                     {"ok", [this] { answer(type_ == TYPE_YESNO ? selected_ : true); }},
                     {"cancel", [this] { answer(false); }},
                     {"up", [this] { moved(); }},
                     {"down", [this] { moved(); }},
                     {"left", [this] { moved(); }},
                     {"right", [this] { moved(); }},
                 },
                 -1);
  setInputEnabled(options_.enable_input);
  countdown_.callback.push_back([this] { tick(); });
  showCountdown();
  if (secondsLeft_ > 0) {
    // The count starts when the box is up.
    onLayoutFinish.push_back([this] { countdown_.start(1000, false); });
  }
}

void MessageBox::setTitle(std::string title) {
  baseTitle_ = std::move(title);
  showCountdown();
}

void MessageBox::showCountdown() {
  Screen::setTitle(secondsLeft_ > 0 ? baseTitle_ + " (" + std::to_string(secondsLeft_) + ")"
                                    : baseTitle_);
}

void MessageBox::tick() {
  if (secondsLeft_ <= 0) return;
  --secondsLeft_;
  if (secondsLeft_ > 0) {
    showCountdown();
    return;
  }
  countdown_.stop();
  showCountdown();
  answer(type_ == TYPE_YESNO ? options_.defaultAnswer : true);
}

void MessageBox::selectAnswer(bool yes) {
  if (type_ != TYPE_YESNO) return;
  get<MenuList>("list").moveToIndex(yes ? 0 : 1);
  moved();
}

void MessageBox::moved() {
  if (type_ != TYPE_YESNO) return;
  bool now = get<MenuList>("list").getSelectionIndex() == 0;
  if (now != selected_ && secondsLeft_ > 0) {
    countdown_.stop();
    secondsLeft_ = -1;
    showCountdown();
  }
  selected_ = now;
}

void MessageBox::answer(bool yes) {
  if (closing()) return;
  countdown_.stop();
  close(yes);
}
