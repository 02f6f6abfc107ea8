// CMultiDialog: the players of both sides and the organisations each of them commands.
#pragma once

class CMultiDialog {};
