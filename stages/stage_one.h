// Stage one: its script and boss.
#pragma once

void RunStageOne();
