#pragma once
// Result<T>: what a core function gives back when it can fail for a reason
// worth telling: either the value, or why there is none (UTF-8, shown to the
// user or logged as it stands). Result<> carries no value: a check passed or
// a write done. Lookups that simply may find nothing return std::optional; a
// kind of failure the caller acts on differently is an enum of its own.
//
//     Result<Ticket> ticket = parseTicket(line);
//     if (!ticket) show(ticket.error());
//     else use(*ticket);

#include <string>
#include <utility>
#include <variant>

namespace ssq {

// Why something could not be done.
struct Failure {
    std::string reason;
};

inline Failure fail(std::string reason) {
    return Failure{std::move(reason)};
}

template <class T = std::monostate> class [[nodiscard]] Result {
public:
    Result() = default; // a default value: success
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : m_state(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; only when ok().
    T& value() { return std::get<0>(m_state); }
    const T& value() const { return std::get<0>(m_state); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // Why there is no value; empty when ok().
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(m_state).reason;
    }

private:
    std::variant<T, Failure> m_state;
};

} // namespace ssq
