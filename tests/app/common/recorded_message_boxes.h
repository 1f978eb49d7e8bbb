// Message boxes answered and recorded while a test's fixture lives: a
// question gets Yes, any other box OK, unless the test sets `answer`.
#pragma once

#include "app/common/message_boxes.h"

#include <functional>
#include <vector>

struct RecordedMessageBoxes {
    std::vector<MessageRequest> boxes;
    std::function<MessageAnswer(const MessageRequest&)> answer = [](const MessageRequest& box) {
        return box.buttons.testFlag(QDialogButtonBox::Yes) ? QDialogButtonBox::Yes : QDialogButtonBox::Ok;
    };
    ScopedMessageAnswerer answerer{[this](const MessageRequest& box) {
        boxes.push_back(box);
        return answer(box);
    }};
};
