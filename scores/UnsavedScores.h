#pragma once

#include <functional>

#include "ScoreStore.h"

class QWidget;

// Before the program goes, changes of the score table that an earlier save could not write are
// tried once more. When that fails too, the player is asked, with the reason, whether to try
// again, to quit without them or to stay in the game (the answer of Esc and the close box: nothing
// is lost by it); `mayAsk` tells whether a question may be shown now (a session manager may forbid
// it at logout) and is called only when one is needed. Returns false when the player chose to
// stay, true once the changes are saved, given up by the player, or cannot be asked about.
bool SaveScoresBeforeQuit(QWidget* parent, tav::TScoreStore& store,
                          const std::function<bool()>& mayAsk);
