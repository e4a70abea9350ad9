#pragma once
// A message box over the current screen. A yes/no box answers true or false; an info or error box
// answers true when closed with OK. With a timeout the box counts down visibly, once a second,
// and on expiry answers its default (yes/no) or closes with true (info, error). Moving the
// selection of a yes/no box stops its countdown: the user is choosing, and the default must not
// answer for them. Without enable_input it takes no key at all.
//
// Keys: OK gives the selected answer (true for an info or error box); EXIT answers false.
// The countdown shows in the title: "Question (35)", or behind the caller's own title
// ("Tolvane updates wizard (35)").

#include <string>

#include "frontend/Screen.h"
#include "frontend/eTimer.h"

struct MessageBoxOptions {
  int timeout = -1;           // seconds; -1 for none
  bool defaultAnswer = true;  // the answer preselected, and given on expiry
  bool enable_input = true;
};

class MessageBox : public Screen {
 public:
  enum Type { TYPE_YESNO = 0, TYPE_INFO = 1, TYPE_WARNING = 2, TYPE_ERROR = 3 };
  using Options = MessageBoxOptions;

  MessageBox(Session& session, std::string text, Type type = TYPE_YESNO, Options options = {});

  const std::string& text() const { return text_; }
  Type type() const { return type_; }
  int secondsLeft() const { return secondsLeft_; }  // -1 without a timeout
  bool selectedAnswer() const { return selected_; }
  // Moves the selection of a yes/no box to that answer, as the arrow keys do.
  void selectAnswer(bool yes);
  void setTitle(std::string title) override;

 private:
  void tick();
  void answer(bool yes);
  void moved();
  void showCountdown();
  std::string text_;
  Type type_;
  Options options_;
  int secondsLeft_;
  bool selected_;
  eTimer countdown_;
  std::string baseTitle_;
};
