#include "ai/Battle.h"

CBattle::~CBattle() = default;
