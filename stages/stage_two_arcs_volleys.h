// The verbs of stage two's arcs, V-rows, twins and volleys that the stage
// script calls: Fire or Tick on the frames of a pattern's wave window, Move
// then Draw on every frame.
#pragma once

// Arcs.
void TickArcShots0();
void TickArcShots1();
void TickArcShots2();
void TickArcShots3();
void TickArcShots4();
void MoveArcShots0();
void MoveArcShots1();
void MoveArcShots2();
void MoveArcShots3();
void MoveArcShots4();
void DrawArcShots0();
void DrawArcShots1();
void DrawArcShots2();
void DrawArcShots3();
void DrawArcShots4();

// V-rows.
void TickVRowShots0();
void TickVRowShots1();
void MoveVRowShots0();
void MoveVRowShots1();
void DrawVRowShots0();
void DrawVRowShots1();

// Twins.
void TickTwinShots0();
void TickTwinShots1();
void MoveTwinShots0();
void MoveTwinShots1();
void DrawTwinShots0();
void DrawTwinShots1();

// Volleys.
void FireVolley0();
void FireVolley1();
void FireVolley2();
void FireVolley3();
void FireVolley4();
void FireVolley5();
void FireVolley6();
void FireVolley7();
void FireVolley8();
void MoveVolley0();
void MoveVolley1();
void MoveVolley2();
void MoveVolley3();
void MoveVolley4();
void MoveVolley5();
void MoveVolley6();
void MoveVolley7();
void MoveVolley8();
void DrawVolley0();
void DrawVolley1();
void DrawVolley2();
void DrawVolley3();
void DrawVolley4();
void DrawVolley5();
void DrawVolley6();
void DrawVolley7();
void DrawVolley8();
