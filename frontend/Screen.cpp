#include "frontend/Screen.h"

#include <cxxabi.h>
#include <pugixml.hpp>
#include <typeinfo>

#include "frontend/Session.h"
#include "frontend/Skin.h"

Screen::Screen(Session& owner, std::string skin) : session(owner), skin_(std::move(skin)) {}

Screen::~Screen() = default;

void Screen::registerComponent(const std::string& name, std::unique_ptr<Component> component) {
  if (layout_) {
    if (auto* gui = dynamic_cast<GUIComponent*>(component.get())) {
      if (const SkinWidget* element = layout_->findWidget(name)) gui->applySkin(*element);
    }
  }
  for (auto& [registered, existing] : components_) {
    if (registered == name) {
      existing = std::move(component);
      return;
    }
  }
  components_.emplace_back(name, std::move(component));
}

Component* Screen::find(const std::string& name) const {
  for (const auto& [registered, component] : components_) {
    if (registered == name) return component.get();
  }
  return nullptr;
}

void Screen::close(DialogResult result) {
  if (closing_) return;
  closing_ = true;
  result_ = std::move(result);
  session.screenClosed(*this);
}

std::string Screen::screenName() const {
  if (!name_.empty()) return name_;
  if (layout_ && !layout_->name.empty()) return name_ = layout_->name;
  pugi::xml_document document;
  if (document.load_string(skin_.c_str())) {
    name_ = document.child("screen").attribute("name").value();
  }
  if (name_.empty()) {
    int status = 0;
    const char* mangled = typeid(*this).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    name_ = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    if (auto colon = name_.rfind("::"); colon != std::string::npos) name_ = name_.substr(colon + 2);
  }
  return name_;
}

GUIComponent* Screen::focusedComponent() const {
  for (const auto& [name, component] : components_) {
    auto* gui = dynamic_cast<GUIComponent*>(component.get());
    if (gui && gui->visible() && gui->focusable()) return gui;
  }
  return nullptr;
}
