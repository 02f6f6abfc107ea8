// CMemberCallback: an owner and one of its operations, by which windows report to their frame.
#pragma once

#include <memory>

// The holder of a callback owns it; the owner it calls is borrowed and must outlive it.
class CMemberCallback {
public:
    virtual ~CMemberCallback() = default;
    // Calls the owner's operation.
    virtual void Invoke() = 0;
};

// The callback of one owner class; the operation's result is ignored.
template <typename Owner, typename Result>
class CMemberCallbackOf : public CMemberCallback {
public:
    using Member = Result (Owner::*)();

    CMemberCallbackOf(Owner* owner, Member member) : m_owner(owner), m_member(member) {}

    void Invoke() override {
        if (m_owner != nullptr && m_member != nullptr) {
            (m_owner->*m_member)();
        }
    }

private:
    Owner* m_owner;
    Member m_member;
};

// A callback that calls `member` on `owner`.
template <typename Owner, typename Result>
std::unique_ptr<CMemberCallback> NewMemberCallback(Owner* owner, Result (Owner::*member)()) {
    return std::make_unique<CMemberCallbackOf<Owner, Result>>(owner, member);
}
