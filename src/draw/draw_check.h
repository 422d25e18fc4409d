#pragma once
// The checks every draw passes before it is stored, and the checks of a whole
// answer of a source (no gaps, no contradicting duplicates).

#include "base/result.h"
#include "draw/draw.h"

#include <string>
#include <vector>

namespace ssq::draw {

// The latest date a draw may carry today, "YYYY-MM-DD": today (UTC) plus the
// clock skew the draw rules allow.
std::string latestBelievableDate();

// Passes when the draw is a plausible draw of its game, or says why not:
// period YYYYNNN (from the game's first year to 2099, draw 001 up to the most
// a year holds), a real calendar date in the period's year on a day of the
// week the game draws (Game::drawDays), not after `latestDate` and not
// earlier in the year than a draw of that number can be held, in each zone as
// many different numbers as the game draws, ascending and in its range, sales
// and pool not negative.
Result<> checkDraw(const Draw& draw, const std::string& latestDate = latestBelievableDate());

// checkDraw without the bound of today: the checks whose outcome no clock
// changes. A stored draw that fails only the bound (dated after today) may
// pass tomorrow, or once a clock that was behind is right again, so the store
// keeps it and leaves it out of its readings until then.
Result<> checkDrawWhateverTheDay(const Draw& draw);
// Later than any date a draw carries: as `latestDate`, it leaves the bound of
// today out of a check.
inline constexpr const char* kNoDayBound = "9999-99-99";

// Passes when `later`, a later period than `earlier`, is dated late enough
// after it: draws are at least MinDaysPerDraw days apart, so draw n + k of a
// year falls at least 2k days after draw n, and a draw of a later year at
// least MinDaysPerDraw days after any draw of an earlier one.
Result<> checkPace(const Draw& earlier, const Draw& later);

// True when `next` can directly follow `previous`: the next number of the same
// year, or draw 001 of the next year.
bool followsDirectly(std::int32_t previous, std::int32_t next);

// Puts an answer of a source in period order and checks it as a whole: every
// draw passes checkDraw, repeats of a period are dropped when they agree and
// fail the answer when they do not, and periods follow each other without a
// gap, the first one directly after `after` (0: no such bound), their dates
// later with every period by at least MinDaysPerDraw days (checkPace), and a
// new year only after a draw of the last days of December. On failure the draws are left unchanged.
Result<> checkAnswer(std::vector<Draw>& draws, std::int32_t after,
                     const std::string& latestDate = latestBelievableDate());

} // namespace ssq::draw
