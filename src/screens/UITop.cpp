#include "screens/UITop.h"

void UITop::DecreaseMoves(bool) {}
void UITop::UpdateProgressBar(int) {}
void UITop::UpdateScoreAmount(int) {}
