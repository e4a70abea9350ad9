#include "frontend/Terminal.h"

#include <ncursesw/curses.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <string>

namespace {

const char* const kHelp =
    " Enter OK | Esc/Backspace EXIT | arrows | F1-F4 or r g y b colours | t TEXT | m MENU | 0-9 |"
    " q quit";

// The terminal colour nearest to an RGB colour: the 6x6x6 cube of a 256-colour terminal, or one
// of the eight basic colours.
int colourIndex(const SkinColor& colour) {
  if (COLORS >= 256) {
    auto level = [](uint8_t value) { return static_cast<int>(std::lround(value / 255.0 * 5)); };
    return 16 + 36 * level(colour.red) + 6 * level(colour.green) + level(colour.blue);
  }
  int index =
      (colour.red >= 0x80 ? 1 : 0) | (colour.green >= 0x80 ? 2 : 0) | (colour.blue >= 0x80 ? 4 : 0);
  return index;  // COLOR_BLACK 0, RED 1, GREEN 2, YELLOW 3, BLUE 4, MAGENTA 5, CYAN 6, WHITE 7
}

}  // namespace

std::optional<Key> keyFromKeyboard(int code) {
  switch (code) {
    case '\n':
    case '\r':
    case KEY_ENTER:
      return Key::Ok;
    case 27:
    case KEY_BACKSPACE:
    case 127:
    case 8:
      return Key::Exit;
    case KEY_UP:
      return Key::Up;
    case KEY_DOWN:
      return Key::Down;
    case KEY_LEFT:
      return Key::Left;
    case KEY_RIGHT:
      return Key::Right;
    case 'r':
      return Key::Red;
    case 'g':
      return Key::Green;
    case 'y':
      return Key::Yellow;
    case 'b':
      return Key::Blue;
    case 't':
      return Key::Text;
    case 'm':
      return Key::Menu;
    default:
      break;
  }
  if (code == KEY_F(1)) return Key::Red;
  if (code == KEY_F(2)) return Key::Green;
  if (code == KEY_F(3)) return Key::Yellow;
  if (code == KEY_F(4)) return Key::Blue;
  if (code >= '0' && code <= '9') return keyFromName(std::string(1, static_cast<char>(code)));
  return std::nullopt;
}

Terminal::~Terminal() {
  stop();
}

Result<void> Terminal::start() {
  if (screen_) return {};
  // "e": the commands the front end runs do not inherit the terminal.
  tty_ = std::fopen("/dev/tty", "r+e");
  if (!tty_) {
    return Error::fromErrno("terminal: no terminal to draw on (or use --scenario): /dev/tty",
                            errno);
  }
  ::tcgetattr(fileno(tty_), &shellModes_);
  // Screens hold UTF-8 text whatever the user's locale; ncurses takes the encoding from the
  // locale when it starts.
  std::setlocale(LC_CTYPE, "C.UTF-8");
  screen_ = newterm(nullptr, tty_, tty_);
  if (!screen_) {
    std::fclose(tty_);
    tty_ = nullptr;
    return Error{"terminal: cannot start ncurses on /dev/tty (is TERM set?)"};
  }
  set_term(screen_);
  set_escdelay(25);
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  curs_set(0);
  if (has_colors()) {
    start_color();
    use_default_colors();
  }
  return {};
}

void Terminal::stop() {
  if (!screen_) return;
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
  std::fclose(tty_);
  tty_ = nullptr;
  shown_.reset();
  pairs_.clear();
}

int Terminal::fd() const {
  return tty_ ? fileno(tty_) : -1;
}

int Terminal::width() const {
  return screen_ ? COLS : 80;
}
int Terminal::height() const {
  return screen_ ? std::max(1, LINES - 1) : 24;
}

int Terminal::pairFor(const Cell& cell) {
  if (!has_colors()) return 0;
  int fg = cell.foreground ? colourIndex(*cell.foreground) : -1;
  int bg = cell.background && cell.background->opaque() ? colourIndex(*cell.background) : -1;
  if (fg == bg && fg != -1) fg = bg == 0 || bg == 16 ? 7 : 0;  // keep the text readable
  auto key = std::make_pair(fg, bg);
  auto it = pairs_.find(key);
  if (it != pairs_.end()) return it->second;
  int pair = static_cast<int>(pairs_.size()) + 1;
  if (pair >= COLOR_PAIRS) return 0;
  init_pair(static_cast<short>(pair), static_cast<short>(fg), static_cast<short>(bg));
  pairs_[key] = pair;
  return pair;
}

void Terminal::show(const Canvas& canvas) {
  if (!screen_) return;
  if (shown_ && shown_->sameCells(canvas)) return;
  shown_ = canvas;
  erase();
  for (int y = 0; y < canvas.height() && y < LINES - 1; ++y) {
    for (int x = 0; x < canvas.width() && x < COLS; ++x) {
      const Cell& cell = canvas.at(x, y);
      attr_t attributes = COLOR_PAIR(pairFor(cell)) | (cell.bold ? A_BOLD : 0);
      attron(attributes);
      mvaddstr(y, x, cell.glyph.c_str());
      attroff(attributes);
    }
  }
  attron(A_REVERSE);
  mvaddnstr(LINES - 1, 0, kHelp, COLS);
  for (int x = static_cast<int>(std::string(kHelp).size()); x < COLS; ++x) addch(' ');
  attroff(A_REVERSE);
  // The terminal is cleared and the frame written whole: only differences would leave what
  // ncurses does not know of (a scrolled line, a cell it thinks blank) standing.
  clearok(stdscr, TRUE);
  refresh();
}

void Terminal::readKeys() {
  if (!screen_) return;
  for (int code = getch(); code != ERR; code = getch()) {
    if (code == KEY_RESIZE) {
      shown_.reset();  // the next frame is drawn at the new size, whole
      continue;
    }
    if (code == 'q') {
      if (onQuit) onQuit();
      return;
    }
    if (auto key = keyFromKeyboard(code); key && onKey) onKey(*key);
  }
}
