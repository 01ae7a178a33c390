#include "game/coins.h"

std::array<Coin, EnemyCoinCount> EnemyCoins{};
