#pragma once
// Draws the session's top screen into a canvas: the screen at its place on the desktop scaled to
// the grid (a 1280x720 or 1920x1080 screen fills it, a smaller centred one is centred), a frame
// with the title around a screen without "wfNoBorder", then the skin's elements by zPosition
// (document order among equals): the registered components that are visible, the front end's
// sources ("Title", "global.CurrentTime" through a converter), fixed pictures and labels. A
// message box is drawn over the screen below it.
//
// The desktop is the larger one that any open screen needs (a full-HD screen makes it 1920x1080
// for the small screens over it too); message boxes, sized for the small desktop, keep their own.

struct SkinRect;
class Canvas;
class Screen;
class Session;

// `desktop`: the desktop to lay the screen out on; null for the one its own size asks for.
void paintScreen(const Screen& screen, Canvas& canvas, const SkinRect* desktop = nullptr);
void paintSession(const Session& session, Canvas& canvas);
