#pragma once

#include <memory>

namespace platform {

// Body kinds as the messaging service numbers them. Other numbers may arrive from the service; they are
// carried as they are and read by nobody.
enum class MessageBodyType : int {
    None = 0,
    Text = 1,
    Voice = 2,
    Video = 3,
    Image = 4,
    File = 6,
};

// The content of one message. Concrete bodies are plain values; a message owns its body and copies it
// when the message is copied, so two copies never change each other.
class ECMessageBody {
public:
    virtual ~ECMessageBody() = default;
    virtual MessageBodyType messageBodyType() const = 0;
    virtual std::shared_ptr<ECMessageBody> clone() const = 0;

protected:
    ECMessageBody() = default;
    ECMessageBody(const ECMessageBody&) = default;
    ECMessageBody& operator=(const ECMessageBody&) = default;
};

} // namespace platform
