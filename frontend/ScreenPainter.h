#pragma once
// Draws the session's top screen into a canvas: the screen at its place on the desktop scaled to
// the grid (a 1280x720 or 1920x1080 screen fills it, a smaller centred one is centred), a frame
// with the title around a screen without "wfNoBorder", then the skin's elements by zPosition
// (document order among equals): the registered components that are visible, the front end's
// sources ("Title", "global.CurrentTime" through a converter), fixed pictures and labels. A
// message box is drawn over the screen below it.

class Canvas;
class Screen;
class Session;

void paintScreen(const Screen& screen, Canvas& canvas);
void paintSession(const Session& session, Canvas& canvas);
