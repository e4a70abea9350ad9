#pragma once
// Draws the session's screens into a canvas: each at its place on the desktop scaled to the grid
// (a 1280x720 or 1920x1080 screen fills it, a smaller centred one is centred), a frame with the
// title around a screen without "wfNoBorder", then the skin's elements by zPosition (document
// order among equals): the registered components that are visible, the front end's sources
// ("Title", "global.CurrentTime" through a converter), fixed pictures and labels.
//
// The screens drawn are the topmost one whose box covers the whole desktop and those above it: a
// full-size screen hides every screen below it (transparent or not: the terminal does not draw
// the picture that gives it its look), while a message box or a smaller screen stands over the
// screen below, whose texts inside its box it hides.
//
// The desktop is the larger one that the drawn screens need (a full-HD screen makes it 1920x1080
// for the small screens over it too); message boxes, sized for the small desktop, keep their own.

struct SkinRect;
class Canvas;
class Screen;
class Session;

// `desktop`: the desktop to lay the screen out on; null for the one its own size asks for.
void paintScreen(const Screen& screen, Canvas& canvas, const SkinRect* desktop = nullptr);
void paintSession(const Session& session, Canvas& canvas);
