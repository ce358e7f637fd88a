#pragma once
// The receiving end of an Observable: a value callback and a completion callback, either of
// which may be empty.
#include <functional>

namespace lumen {

template <class T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void()> onCompleted;

    void Next(const T& value) const {
        if (onNext) onNext(value);
    }
    void Completed() const {
        if (onCompleted) onCompleted();
    }
};

}  // namespace lumen
