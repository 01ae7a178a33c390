// The verbs of stage two's aimed fans, columns, rings and curling streams
// that the stage script calls: Fire or Tick on the frames of a pattern's wave
// window, Move then Draw on every frame.
#pragma once

// Aimed fans.
void TickAimedFanShots0();
void TickAimedFanShots1();
void TickAimedFanShots2();
void TickAimedFanShots3();
void TickAimedFanShots4();
void TickAimedFanShots5();
void TickAimedFanShots6();
void MoveAimedFanShots0();
void MoveAimedFanShots1();
void MoveAimedFanShots2();
void MoveAimedFanShots3();
void MoveAimedFanShots4();
void MoveAimedFanShots5();
void MoveAimedFanShots6();
void DrawAimedFanShots0();
void DrawAimedFanShots1();
void DrawAimedFanShots2();
void DrawAimedFanShots3();
void DrawAimedFanShots4();
void DrawAimedFanShots5();
void DrawAimedFanShots6();

// Columns.
void FireColumn0();
void FireColumn1();
void FireColumn2();
void FireColumn3();
void FireColumn4();
void FireColumn5();
void FireColumn6();
void FireColumn7();
void FireColumn8();
void FireColumn9();
void FireColumn10();
void FireColumn11();
void MoveColumn0();
void MoveColumn1();
void MoveColumn2();
void MoveColumn3();
void MoveColumn4();
void MoveColumn5();
void MoveColumn6();
void MoveColumn7();
void MoveColumn8();
void MoveColumn9();
void MoveColumn10();
void MoveColumn11();
void DrawColumn0();
void DrawColumn1();
void DrawColumn2();
void DrawColumn3();
void DrawColumn4();
void DrawColumn5();
void DrawColumn6();
void DrawColumn7();
void DrawColumn8();
void DrawColumn9();
void DrawColumn10();
void DrawColumn11();

// Rings.
void TickRingShots0();
void TickRingShots1();
void MoveRingShots0();
void MoveRingShots1();
void DrawRingShots0();
void DrawRingShots1();

// Curling streams.
void FireCurlStreamLeft();
void FireCurlStreamRight();
void MoveCurlStreamLeft();
void MoveCurlStreamRight();
void DrawCurlStreamLeft();
void DrawCurlStreamRight();
