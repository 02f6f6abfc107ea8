#include "net/PlayerList.h"
