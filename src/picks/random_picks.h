#pragma once
// Random tickets and the text of a random pick line.

#include "draw/ticket.h"
#include "picks/random_source.h"

#include <string>

namespace ssq::picks {

// One single ticket: six reds drawn without repeat from the pool 1..33 (held
// ascending), then one blue of 1..16, reseeding before each of the seven draws.
draw::Ticket drawTicket(RandomSource& source);

// «05 06 11 13 20 31 »: two digits and one space per red, 18 characters.
std::string randomRedPart(const draw::Ticket& ticket);

// «8» CR LF: the blue number of a single ticket without a leading zero, and
// the line break.
std::string randomBluePart(const draw::Ticket& ticket);

} // namespace ssq::picks
