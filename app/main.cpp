#include <cstdio>
#include "app/command_line.h"
int main() { std::fputs(app::Usage().c_str(), stdout); return 0; }
