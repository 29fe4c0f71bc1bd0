// Something on screen that shows one text and can be refilled: the interface's text label is one.
#pragma once

#include <string>

#include "engine/core/event.h"

namespace engine {

class TextTarget {
 public:
  TextTarget() = default;
  // A label is remembered by its address, so a copy would be a stranger to those who remember it.
  TextTarget(const TextTarget&) = delete;
  TextTarget& operator=(const TextTarget&) = delete;
  // By now the derived part is gone: handlers may only use the address to forget it.
  virtual ~TextTarget() { Destroyed.Raise(this); }

  virtual void SetText(const std::string& text) = 0;

  // Raised as the label goes away, so whoever remembers it can drop it before the address dangles.
  Event<const TextTarget*> Destroyed;
};

}  // namespace engine
