// Stage two: its script and boss.
#pragma once

void RunStageTwo();
void MoveStageTwoBoss();
void DrawStageTwoBoss();
void FinishStageTwoBoss();

// The pool verbs that the boss fight's wave table calls.
enum class StageTwoWaveCall {
  TickArcShots0, TickArcShots1, TickArcShots2, TickArcShots3, TickArcShots4,
  TickVRowShots0, TickVRowShots1,
  TickRingShots0, TickRingShots1,
  FireCurlStreamLeft, FireCurlStreamRight,
  FireColumn0, FireColumn1, FireColumn2, FireColumn3, FireColumn4, FireColumn5,
  FireColumn6, FireColumn7, FireColumn8, FireColumn9, FireColumn10, FireColumn11,
  TickTwinShots0, TickTwinShots1,
  TickAimedFanShots0, TickAimedFanShots1, TickAimedFanShots2, TickAimedFanShots3,
  TickAimedFanShots4, TickAimedFanShots5, TickAimedFanShots6,
  FireVolley0, FireVolley1, FireVolley2, FireVolley3, FireVolley4, FireVolley5,
  FireVolley6, FireVolley7, FireVolley8,
};

// The walks behind the fight, with the step passed in so a test can watch
// them: every wave-table call due at counter value c, row by row...
void WalkStageTwoWaves(int c, void (*call)(StageTwoWaveCall));
// ...and the boss's damage explosions, picture and smoke of one frame, each
// blit through draw (DrawStageTwoBoss passes DrawObject).
void DrawStageTwoBossWith(void (*draw)(int x, int y, int id, int left, int top, int right,
                                       int bottom));
