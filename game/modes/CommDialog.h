// CCommDialog: the chat window of network play.
#pragma once

class CCommDialog {};
