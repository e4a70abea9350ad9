// A shared library in a plugin folder that is no plugin module: it lacks the module symbol.
extern "C" int coreNoSymbolAnswer() {
  return 42;
}
