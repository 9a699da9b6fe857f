#pragma once

#include <string>
#include <utility>
#include <vector>

#include "RulesHost.h"

namespace tav::testing {

// A rules host that records calls in order; the explosion is only recorded, not run.
class FakeRulesHost : public RulesHost {
 public:
  CellPos current{0, 0};
  int announceCol = 0;
  int explosions = 0;
  int stops = 0;
  std::vector<std::string> calls;
  // The pieces that landed, with their cells, apart from the calls above.
  std::vector<std::pair<CellCode, CellPos>> arrivals;

  CellPos FieldCurrentCell() const override { return current; }
  void SetFieldCurrentCell(CellPos cell) override {
    current = cell;
    calls.push_back("cell " + std::to_string(cell.col) + "," + std::to_string(cell.row));
  }
  void SetAnnounceCurrentCol(int col) override {
    announceCol = col;
    calls.push_back("announce " + std::to_string(col));
  }
  void FocusField() override { calls.push_back("focus"); }
  void ClockOff() override { calls.push_back("clock off"); }
  void ClockOn() override { calls.push_back("clock on"); }
  void PlayEvent(SoundEvent event) override {
    calls.push_back("sound " + std::string(SoundEventName(event)));
  }
  void StartExplosion() override {
    ++explosions;
    calls.push_back("explosion");
  }
  void RunStopCommand() override {
    ++stops;
    calls.push_back("stop");
  }
  void PieceArrived(CellCode piece, CellPos cell) override { arrivals.emplace_back(piece, cell); }
};

}  // namespace tav::testing
