#include "app/main.h"

// The MAC reply (code 0x18). When webadvanced is set it answers the MAC request of a settings
// send whose web upload the user confirmed: that is the moment the advanced settings shown on
// the Settings tab go to the web service. Until that upload exists, the reply only ends the
// request.
void TForm1::MacReply(const TpktRecord &)
{
    webadvanced = false;
    wait_responce = false;
}
