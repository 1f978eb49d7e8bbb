/*
 * Turns a standard exception from the body into an error box; other exception types pass through.
 */
#include "app/exception_guard.h"

#include "app/message_boxes.h"

#include <exception>

void RunGuarded(QWidget* parent, const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& failure) {
    ShowMessage(parent, {.kind = MessageKind::Error, .text = QString::fromLocal8Bit(failure.what())});
  }
}
