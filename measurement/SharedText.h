// A text that many objects hold as one copy: the title every measurement of
// one result file carries. Copies share the text; assigning a text gives the
// holder a copy of its own. Reads like the WString it holds.
#pragma once

#include <memory>
#include <string>

#include "platform/WString.h"

class SharedText {
public:
    SharedText() = default;
    explicit SharedText(const WString& text) { *this = text; }

    SharedText& operator=(const WString& text)
    {
        text_ = text.IsEmpty() ? nullptr : std::make_shared<const WString>(text);
        return *this;
    }

    const WString& Text() const { return text_ ? *text_ : Empty(); }
    operator const WString&() const { return Text(); }
    const std::string& Std() const { return Text().Std(); }
    bool IsEmpty() const { return !text_; }

    friend bool operator==(const SharedText& a, const WString& b) { return a.Text() == b; }
    friend bool operator==(const SharedText& a, const char* b) { return a.Text() == b; }

private:
    static const WString& Empty()
    {
        static const WString empty;
        return empty;
    }
    std::shared_ptr<const WString> text_;
};
