#include "screens/UITop.h"

void UITop::DecreaseMoves(bool) {}
void UITop::UpdateProgressBar(std::int64_t) {}
void UITop::UpdateScoreAmount(std::int64_t) {}
