<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>Application</name>
    <message>
        <source>Impossibile applicare lo stile &quot;Iceberg Classico&quot;: %1</source>
        <translation>Cannot apply the &quot;Iceberg Classico&quot; style: %1</translation>
    </message>
    <message>
        <source>Errore sconosciuto</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>Scrittura incompleta: il disco potrebbe essere pieno.</source>
        <translation>Incomplete write: the disk may be full.</translation>
    </message>
    <message>
        <source>Non è un file normale: cartelle, pipe e dispositivi non vengono letti.</source>
        <translation>Not a regular file: folders, pipes and devices are not read.</translation>
    </message>
</context>
<context>
    <name>Bridge</name>
    <message>
        <source>Comando rifiutato: %1</source>
        <translation>Command refused: %1</translation>
    </message>
    <message>
        <source>%1 deve essere %2.</source>
        <translation>%1 must be %2.</translation>
    </message>
    <message>
        <source>un numero</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>supera i %1 byte.</source>
        <translation>longer than %1 bytes.</translation>
    </message>
    <message>
        <source>non è un oggetto JSON.</source>
        <translation>not a JSON object.</translation>
    </message>
    <message>
        <source>il campo %1 non esiste.</source>
        <translation>field %1 does not exist.</translation>
    </message>
    <message>
        <source>Valore non valido per %1: %2 (un numero intero da 1 a %3).</source>
        <translation>Invalid value for %1: %2 (a whole number from 1 to %3).</translation>
    </message>
    <message>
        <source>Valore non valido per --broker: %1 (si scrive come mqtt.casa o 192.168.1.5:1883).</source>
        <translation>Invalid value for --broker: %1 (written as mqtt.home or 192.168.1.5:1883).</translation>
    </message>
    <message>
        <source>Indirizzo non valido: %1 (si scrive come 192.168.1.10).</source>
        <translation>Invalid address: %1 (written as 192.168.1.10).</translation>
    </message>
    <message>
        <source>il broker MQTT (localhost:1883 se non indicato)</source>
        <translation>the MQTT broker (localhost:1883 if not given)</translation>
    </message>
    <message>
        <source>il nome con cui entrare nel broker</source>
        <translation>the user name for logging in to the broker</translation>
    </message>
    <message>
        <source>legge la password del broker dalla prima riga del file F (altrimenti dalla variabile %1; mai dalla riga di comando)</source>
        <translation>reads the broker password from the first line of file F (otherwise from the variable %1; never from the command line)</translation>
    </message>
    <message>
        <source>usa TLS con il certificato dell&apos;autorità F</source>
        <translation>uses TLS with the certificate authority file F</translation>
    </message>
    <message>
        <source>serve il termostato all&apos;indirizzo A (si può ripetere; altrimenti i termostati conosciuti nel file delle impostazioni)</source>
        <translation>serves the thermostat at address A (can be repeated; otherwise the known thermostats in the settings file)</translation>
    </message>
    <message>
        <source>il file delle impostazioni (quello della finestra se non indicato)</source>
        <translation>the settings file (the window&apos;s if not given)</translation>
    </message>
    <message>
        <source>legge ogni termostato ogni SECONDI secondi (60 se non indicato)</source>
        <translation>reads each thermostat every SECONDI seconds (60 if not given)</translation>
    </message>
    <message>
        <source>il prefisso degli argomenti (tepidora se non indicato)</source>
        <translation>the topic prefix (tepidora if not given)</translation>
    </message>
    <message>
        <source>il prefisso della configurazione per Home Assistant (homeassistant se non indicato; vuoto per nessuna)</source>
        <translation>the prefix of the Home Assistant configuration (homeassistant if not given; empty for none)</translation>
    </message>
    <message>
        <source>mostra lo scambio con i termostati e con il broker (mai la password)</source>
        <translation>shows the exchange with the thermostats and the broker (never the password)</translation>
    </message>
    <message>
        <source>la lingua dei testi, it o en (altrimenti quella del sistema)</source>
        <translation>the language of the texts, it or en (otherwise the system&apos;s)</translation>
    </message>
    <message>
        <source>Valore non valido per --language: %1 (si può dare %2).</source>
        <translation>Invalid value for --language: %1 (it can be %2).</translation>
    </message>
    <message>
        <source>mostra questo aiuto</source>
        <translation>shows this help</translation>
    </message>
    <message>
        <source>mostra la versione</source>
        <translation>shows the version</translation>
    </message>
    <message>
        <source>Uso: %1 [opzioni]
Pubblica i termostati su un broker MQTT (con la configurazione per Home Assistant) e applica i comandi che riceve.

Opzioni:
</source>
        <translation>Usage: %1 [options]
Publishes the thermostats on an MQTT broker (with the configuration for Home Assistant) and applies the commands it receives.

Options:
</translation>
    </message>
    <message>
        <source>%1
Per l&apos;aiuto: %2 --help
</source>
        <translation>%1
For help: %2 --help
</translation>
    </message>
    <message>
        <source>Opzione sconosciuta: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>Argomento inatteso: %1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <source>L&apos;opzione %1 non vuole un valore.</source>
        <translation>Option %1 takes no value.</translation>
    </message>
    <message>
        <source>Manca il valore dell&apos;opzione %1.</source>
        <translation>Missing value for option %1.</translation>
    </message>
    <message>
        <source>Il file della password %1 non si può leggere: %2</source>
        <translation>The password file %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>Broker %1:%2, %3 termostati.</source>
        <translation>Broker %1:%2, %3 thermostats.</translation>
    </message>
</context>
<context>
    <name>Bridge::BridgeService</name>
    <message>
        <source>Connessione con il broker persa: nuovo tentativo tra poco.</source>
        <translation>Connection to the broker lost: retrying shortly.</translation>
    </message>
    <message>
        <source>Termostato %1 non più servito.</source>
        <translation>Thermostat %1 no longer served.</translation>
    </message>
    <message>
        <source>Connesso al broker.</source>
        <translation>Connected to the broker.</translation>
    </message>
</context>
<context>
    <name>Bridge::ServedThermostat</name>
    <message>
        <source>Termostato %1 non disponibile: %2</source>
        <translation>Thermostat %1 unavailable: %2</translation>
    </message>
    <message>
        <source>Termostato %1: comando applicato.</source>
        <translation>Thermostat %1: command applied.</translation>
    </message>
    <message>
        <source>Termostato %1: %2</source>
        <translation>Thermostat %1: %2</translation>
    </message>
    <message>
        <source>Termostato %1: argomenti sotto %2</source>
        <translation>Thermostat %1: topics under %2</translation>
    </message>
    <message>
        <source>Termostato %1 di nuovo disponibile.</source>
        <translation>Thermostat %1 available again.</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>da %1 a %2</source>
        <translation>from %1 to %2</translation>
    </message>
    <message>
        <source>il termostato all&apos;indirizzo A, invece di quello attivo del file delle impostazioni (non per discover)</source>
        <translation>the thermostat at address A, instead of the active one in the settings file (not for discover)</translation>
    </message>
    <message>
        <source>il file delle impostazioni da leggere, invece di quello che usa la finestra (non per discover)</source>
        <translation>the settings file to read, instead of the one the window uses (not for discover)</translation>
    </message>
    <message>
        <source>il risultato come un oggetto JSON su una riga</source>
        <translation>the result as a JSON object on one line</translation>
    </message>
    <message>
        <source>scrive su stderr ogni messaggio scambiato con il termostato</source>
        <translation>writes every message exchanged with the thermostat to stderr</translation>
    </message>
    <message>
        <source>la lingua dei testi, it o en (altrimenti quella del sistema)</source>
        <translation>the language of the texts, it or en (otherwise the system&apos;s)</translation>
    </message>
    <message>
        <source>mostra questo aiuto</source>
        <translation>shows this help</translation>
    </message>
    <message>
        <source>mostra la versione</source>
        <translation>shows the version</translation>
    </message>
    <message>
        <source>il modo: manuale, automatico, Jolly, vacanza</source>
        <translation>the mode: manual, automatic, Jolly, holiday</translation>
    </message>
    <message>
        <source>la temperatura manuale in gradi, %1, con al più un decimale e il separatore decimale della lingua del sistema</source>
        <translation>the manual temperature in degrees, %1, with at most one decimal and the system language&apos;s decimal separator</translation>
    </message>
    <message>
        <source>i giorni di vacanza, %1</source>
        <translation>the holiday days, %1</translation>
    </message>
    <message>
        <source>la funzione: estate o inverno</source>
        <translation>the season: summer or winter</translation>
    </message>
    <message>
        <source>la connessione web</source>
        <translation>the web connection</translation>
    </message>
    <message>
        <source>il delta in decimi di grado, %1</source>
        <translation>the delta in tenths of a degree, %1</translation>
    </message>
    <message>
        <source>la correzione in gradi, %1, con al più un decimale e il separatore decimale della lingua del sistema</source>
        <translation>the correction in degrees, %1, with at most one decimal and the system language&apos;s decimal separator</translation>
    </message>
    <message>
        <source>la sensibilità</source>
        <translation>the sensitivity</translation>
    </message>
    <message>
        <source>poi invia le impostazioni avanzate al sito web indicato nel file delle impostazioni</source>
        <translation>then sends the advanced settings to the web site named in the settings file</translation>
    </message>
    <message>
        <source>il programma Jolly invece di quello settimanale (anche per un FILE che finisce in .jl)</source>
        <translation>the Jolly program instead of the weekly one (also for a FILE ending in .jl)</translation>
    </message>
    <message>
        <source>invia i primi %1 punti di un giorno che ne ha di più, invece di rifiutare il programma</source>
        <translation>sends the first %1 points of a day that has more, instead of refusing the program</translation>
    </message>
    <message>
        <source>ascolta per N secondi (%1 se non indicato)</source>
        <translation>listens for N seconds (%1 if not given)</translation>
    </message>
    <message>
        <source>ascolta sulla porta UDP P (%1 se non indicata)</source>
        <translation>listens on UDP port P (%1 if not given)</translation>
    </message>
    <message>
        <source>il nome della rete</source>
        <translation>the network name</translation>
    </message>
    <message>
        <source>il DHCP: con on la rete dà indirizzo, gateway e DNS</source>
        <translation>DHCP: with on, the network gives the address, gateway and DNS</translation>
    </message>
    <message>
        <source>l&apos;indirizzo IP del modulo</source>
        <translation>the module&apos;s IP address</translation>
    </message>
    <message>
        <source>il gateway</source>
        <translation>the gateway</translation>
    </message>
    <message>
        <source>il server DNS</source>
        <translation>the DNS server</translation>
    </message>
    <message>
        <source>la password della rete, dalla prima riga di stdin</source>
        <translation>the network password, from the first line of stdin</translation>
    </message>
    <message>
        <source>la password della rete, dalla prima riga del FILE</source>
        <translation>the network password, from the first line of FILE</translation>
    </message>
    <message>
        <source>lo stato del termostato, come nella scheda Info: temperatura, impostazione, modo, orologio, funzione, prossimo cambio o giorni di vacanza rimasti, nome</source>
        <translation>the thermostat&apos;s status, as on the Info tab: temperature, set point, mode, clock, season, next change or holiday days left, name</translation>
    </message>
    <message>
        <source>le impostazioni del termostato: modo, temperatura manuale, giorni di vacanza, funzione, connessione web, delta, correzione, sensibilità</source>
        <translation>the thermostat&apos;s settings: mode, manual temperature, holiday days, season, web connection, delta, correction, sensitivity</translation>
    </message>
    <message>
        <source>cambia le impostazioni indicate, con gli stessi controlli della scheda Impostazioni; le altre restano come le ha il termostato. Invia anche l&apos;ora di questo computer, poi rilegge e mostra le impostazioni</source>
        <translation>changes the settings given, with the same checks as the Settings tab; the others stay as the thermostat has them. Also sends this computer&apos;s time, then reads back and shows the settings</translation>
    </message>
    <message>
        <source>imposta l&apos;orologio del termostato sull&apos;ora di questo computer</source>
        <translation>sets the thermostat&apos;s clock to this computer&apos;s time</translation>
    </message>
    <message>
        <source>legge il programma settimanale (o Jolly) del termostato: lo elenca, oppure lo salva nel FILE .wk (o .jl) come fa &quot;Salva&quot;; con - come FILE scrive su stdout i byte del file, senza --json e non su un terminale. Una cartella o un FILE che non è un file normale (un dispositivo) sono rifiutati</source>
        <translation>reads the thermostat&apos;s weekly (or Jolly) program: lists it, or saves it to the .wk (or .jl) FILE as &quot;Save&quot; does; with - as FILE, writes the file&apos;s bytes to stdout, without --json and not to a terminal. A folder or a FILE that is not a regular file (a device) is refused</translation>
    </message>
    <message>
        <source>scrive nel termostato il programma del FILE .wk (o .jl), con gli stessi controlli della scheda Settimana; non legge da stdin (- è rifiutato)</source>
        <translation>writes the program of the .wk (or .jl) FILE to the thermostat, with the same checks as the Week tab; does not read from stdin (- is refused)</translation>
    </message>
    <message>
        <source>legge le impostazioni di rete del modulo Wi-Fi, come &quot;Aggiorna&quot; nella scheda Network: nome rete, DHCP, indirizzo IP, gateway, DNS. La password non viene mai mostrata</source>
        <translation>reads the network settings of the Wi-Fi module, as &quot;Refresh&quot; on the Network tab does: network name, DHCP, IP address, gateway, DNS. The password is never shown</translation>
    </message>
    <message>
        <source>cambia le impostazioni di rete indicate del modulo Wi-Fi e le invia come &quot;Invia&quot; nella scheda Network; prima le legge nella stessa esecuzione, e quelle non indicate, password compresa, tornano come le ha il modulo. La password si dà solo da stdin o da un file, mai sulla riga di comando</source>
        <translation>changes the given network settings of the Wi-Fi module and sends them as &quot;Send&quot; on the Network tab does; first reads them in the same run, and those not given, password included, go back as the module has them. The password is given only from stdin or a file, never on the command line</translation>
    </message>
    <message>
        <source>cerca i termostati della rete dai loro segnali UDP e ne chiede il nome; il file delle impostazioni non cambia</source>
        <translation>searches the network for thermostats by their UDP beacons and asks for their names; the settings file does not change</translation>
    </message>
    <message>
        <source>i termostati conosciuti del file delle impostazioni; * segna quello attivo</source>
        <translation>the known thermostats in the settings file; * marks the active one</translation>
    </message>
    <message>
        <source>Uso: %1 [opzioni] COMANDO [opzioni del comando]
Legge e imposta un termostato ambiente Wi-Fi dal terminale.

Comandi:
</source>
        <translation>Usage: %1 [options] COMMAND [command options]
Reads and sets a Wi-Fi room thermostat from the terminal.

Commands:
</translation>
    </message>
    <message>
        <source>
Opzioni:
</source>
        <translation>
Options:
</translation>
    </message>
    <message>
        <source>%1 COMANDO --help mostra le opzioni del comando. Esito: 0 riuscito; 1 il termostato non ha risposto o ha rifiutato, o il risultato non si è potuto scrivere; 2 uso errato o valore non valido, e nulla è stato cambiato; 130 interrotto da SIGINT (Ctrl+C), 143 da SIGTERM: set, clock, program put e network set dicono su stderr quali messaggi il termostato ha confermato e quali no.</source>
        <translation>%1 COMMAND --help shows the options of the command. Exit status: 0 success; 1 the thermostat did not answer or refused, or the result could not be written; 2 wrong usage or invalid value, and nothing was changed; 130 interrupted by SIGINT (Ctrl+C), 143 by SIGTERM: set, clock, program put and network set tell on stderr which messages the thermostat confirmed and which it did not.</translation>
    </message>
    <message>
        <source>Uso: %1 %2 [opzioni]%3
</source>
        <translation>Usage: %1 %2 [options]%3
</translation>
    </message>
    <message>
        <source>%1
Per l&apos;aiuto: %2
</source>
        <translation>%1
For help: %2
</translation>
    </message>
    <message>
        <source>Opzione sconosciuta: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>L&apos;opzione %1 non vuole un valore.</source>
        <translation>Option %1 takes no value.</translation>
    </message>
    <message>
        <source>Manca il valore dell&apos;opzione %1.</source>
        <translation>Missing value for option %1.</translation>
    </message>
    <message>
        <source>Manca il comando.</source>
        <translation>Missing command.</translation>
    </message>
    <message>
        <source>Il comando program vuole get o put.</source>
        <translation>The program command takes get or put.</translation>
    </message>
    <message>
        <source>Comando sconosciuto: program %1</source>
        <translation>Unknown command: program %1</translation>
    </message>
    <message>
        <source>Il comando network vuole get o set.</source>
        <translation>The network command takes get or set.</translation>
    </message>
    <message>
        <source>Comando sconosciuto: network %1</source>
        <translation>Unknown command: network %1</translation>
    </message>
    <message>
        <source>Comando sconosciuto: %1</source>
        <translation>Unknown command: %1</translation>
    </message>
    <message>
        <source>Valore non valido per %1: %2 (si può dare %3).</source>
        <translation>Invalid value for %1: %2 (can be %3).</translation>
    </message>
    <message>
        <source>Il comando set vuole almeno un&apos;impostazione da cambiare.</source>
        <translation>The set command needs at least one setting to change.</translation>
    </message>
    <message>
        <source>La password si dà con --pass-phrase-stdin oppure con --pass-phrase-file, non con entrambe.</source>
        <translation>The password is given with --pass-phrase-stdin or with --pass-phrase-file, not with both.</translation>
    </message>
    <message>
        <source>Il comando network set vuole almeno un&apos;impostazione da cambiare.</source>
        <translation>The network set command needs at least one setting to change.</translation>
    </message>
    <message>
        <source>Valore non valido per --seconds: %1 (un numero intero da 1 a %2).</source>
        <translation>Invalid value for --seconds: %1 (a whole number from 1 to %2).</translation>
    </message>
    <message>
        <source>Valore non valido per --beacon-port: %1 (un numero intero da 1 a 65535).</source>
        <translation>Invalid value for --beacon-port: %1 (a whole number from 1 to 65535).</translation>
    </message>
    <message>
        <source>Argomento inatteso: %1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <source>Manca il file del programma.</source>
        <translation>The program file is missing.</translation>
    </message>
    <message>
        <source>L&apos;opzione %1 non vale per il comando %2.</source>
        <translation>Option %1 does not apply to the %2 command.</translation>
    </message>
    <message>
        <source>Indirizzo non valido: %1 (si scrive come 192.168.1.10).</source>
        <translation>Invalid address: %1 (written as 192.168.1.10).</translation>
    </message>
    <message>
        <source>Impossibile scrivere il risultato su stdout: %1
</source>
        <translation>Cannot write the result to stdout: %1
</translation>
    </message>
    <message>
        <source>&quot;%1&quot; è una cartella: serve il nome di un file di programma.</source>
        <translation>&quot;%1&quot; is a folder: the name of a program file is needed.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; non è un file normale: il programma non viene salvato lì. Per scriverlo su stdout si dà - come FILE.</source>
        <translation>&quot;%1&quot; is not a regular file: the program is not saved there. To write it to stdout, give - as FILE.</translation>
    </message>
    <message>
        <source>sì</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>no</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Nome rete: %1</source>
        <translation>Network name: %1</translation>
    </message>
    <message>
        <source>Use DHCP: %1</source>
        <translation>Use DHCP: %1</translation>
    </message>
    <message>
        <source>IP address: %1</source>
        <translation>IP address: %1</translation>
    </message>
    <message>
        <source>Gateway: %1</source>
        <translation>Gateway: %1</translation>
    </message>
    <message>
        <source>DNS: %1</source>
        <translation>DNS: %1</translation>
    </message>
    <message>
        <source>Il termostato ha inviato una risposta incompleta.</source>
        <translation>The thermostat sent an incomplete reply.</translation>
    </message>
    <message>
        <source>Operazione interrotta: nessun messaggio è stato inviato al termostato.
</source>
        <translation>Operation interrupted: no message was sent to the thermostat.
</translation>
    </message>
    <message>
        <source>Operazione interrotta.</source>
        <translation>Operation interrupted.</translation>
    </message>
    <message>
        <source>Messaggi confermati dal termostato: %1.</source>
        <translation>Messages confirmed by the thermostat: %1.</translation>
    </message>
    <message>
        <source>Messaggio inviato senza conferma: %1.</source>
        <translation>Message sent without confirmation: %1.</translation>
    </message>
    <message>
        <source>Messaggi non inviati: %1.</source>
        <translation>Messages not sent: %1.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non esiste.</source>
        <translation>The file &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; non è un file di programma.</source>
        <translation>The file &quot;%1&quot; is not a program file.</translation>
    </message>
    <message>
        <source>programma Jolly</source>
        <translation>Jolly program</translation>
    </message>
    <message>
        <source>impostazioni</source>
        <translation>settings</translation>
    </message>
    <message>
        <source>impostazioni avanzate</source>
        <translation>advanced settings</translation>
    </message>
    <message>
        <source>ora</source>
        <translation>time</translation>
    </message>
    <message>
        <source>nome rete</source>
        <translation>network name</translation>
    </message>
    <message>
        <source>password</source>
        <translation>password</translation>
    </message>
    <message>
        <source>indirizzo IP</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>gateway</source>
        <translation>gateway</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>salvataggio delle impostazioni di rete</source>
        <translation>saving the network settings</translation>
    </message>
    <message>
        <source>Nessun programma è stato inviato: con --truncate si inviano solo i primi %1 punti.</source>
        <translation>No program was sent: with --truncate only the first %1 points are sent.</translation>
    </message>
    <message>
        <source>Il file delle impostazioni %1 non esiste.</source>
        <translation>The settings file %1 does not exist.</translation>
    </message>
    <message>
        <source>Impossibile leggere il file delle impostazioni %1: %2</source>
        <translation>Cannot read the settings file %1: %2</translation>
    </message>
</context>
<context>
    <name>Cli::Runner</name>
    <message>
        <source>Impossibile leggere la password da %1: %2</source>
        <translation>Cannot read the password from %1: %2</translation>
    </message>
    <message>
        <source>La password in %1 è troppo lunga.</source>
        <translation>The password in %1 is too long.</translation>
    </message>
    <message>
        <source>Nessuna password in %1.</source>
        <translation>No password in %1.</translation>
    </message>
    <message>
        <source>Il programma non si legge da stdin: serve il nome del file del programma.</source>
        <translation>The program is not read from stdin: the name of the program file is needed.</translation>
    </message>
    <message>
        <source>Con - come FILE il programma va su stdout: --json non si può usare.</source>
        <translation>With - as FILE the program goes to stdout: --json cannot be used.</translation>
    </message>
    <message>
        <source>Con - come FILE il programma va su stdout, che è un terminale: mandarlo a un file o a un altro programma (&gt; FILE, | programma).</source>
        <translation>With - as FILE the program goes to stdout, which is a terminal: send it to a file or to another program (&gt; FILE, | program).</translation>
    </message>
    <message>
        <source>L&apos;invio delle impostazioni avanzate al sito web è stato interrotto.</source>
        <translation>Sending the advanced settings to the web site was interrupted.</translation>
    </message>
    <message>
        <source>Nessun termostato trovato
</source>
        <translation>No thermostat found
</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Uso: tepidora [opzione]
Configura un termostato ambiente Wi-Fi.

  --settings-path  mostra il file delle impostazioni che verrebbe usato
  --verbose        scrive sul terminale ogni messaggio scambiato con i termostati
  --language it|en i testi in italiano o in inglese (altrimenti nella lingua del sistema)
  --version        mostra la versione
  --help           mostra questo aiuto
</source>
        <translation>Usage: tepidora [option]
Configures a Wi-Fi room thermostat.

  --settings-path  shows the settings file that would be used
  --verbose        writes every message exchanged with the thermostats to the terminal
  --language it|en the texts in Italian or in English (otherwise in the system&apos;s language)
  --version        shows the version
  --help           shows this help
</translation>
    </message>
</context>
<context>
    <name>CopyDayForm</name>
    <message>
        <source>Copia giorno</source>
        <translation>Copy day</translation>
    </message>
    <message>
        <source>Copia i punti di</source>
        <translation>Copy the points of</translation>
    </message>
    <message>
        <source>Sui giorni</source>
        <translation>To the days</translation>
    </message>
    <message>
        <source>Lun.-Ven.</source>
        <translation>Mon.-Fri.</translation>
    </message>
    <message>
        <source>Sab.-Dom.</source>
        <translation>Sat.-Sun.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Discovery</name>
    <message>
        <source>Impossibile comunicare con questi termostati: %1.</source>
        <translation>Cannot communicate with these thermostats: %1.</translation>
    </message>
    <message>
        <source>La lettura delle impostazioni di rete di %1 non è stata completata.</source>
        <translation>Reading the network settings of %1 was not completed.</translation>
    </message>
    <message>
        <source>1 indirizzo non è stato interrogato</source>
        <translation>1 address was not queried</translation>
    </message>
    <message>
        <source>%1 indirizzi non sono stati interrogati</source>
        <translation>%1 addresses were not queried</translation>
    </message>
    <message>
        <source>%1 secondo</source>
        <translation>%1 second</translation>
    </message>
    <message>
        <source>%1 secondi</source>
        <translation>%1 seconds</translation>
    </message>
    <message>
        <source>La ricerca dei termostati è stata interrotta dopo %1: %2.</source>
        <translation>The search for thermostats was stopped after %1: %2.</translation>
    </message>
    <message>
        <source>Impossibile cercare i termostati: la porta UDP %1 non è disponibile (%2).</source>
        <translation>Cannot search for thermostats: UDP port %1 is not available (%2).</translation>
    </message>
</context>
<context>
    <name>InfoTab</name>
    <message>
        <source>&amp;1 Info</source>
        <translation>&amp;1 Info</translation>
    </message>
    <message>
        <source>&amp;Aggiorna</source>
        <translation>&amp;Refresh</translation>
    </message>
</context>
<context>
    <name>LinkMessages</name>
    <message>
        <source>Impossibile comunicare con il sensore</source>
        <translation>Cannot communicate with the sensor</translation>
    </message>
    <message>
        <source>Il sensore non risponde</source>
        <translation>The sensor is not responding</translation>
    </message>
    <message>
        <source>La connessione con il sensore si è interrotta.</source>
        <translation>The connection to the sensor was interrupted.</translation>
    </message>
    <message>
        <source>Impossibile leggere la risposta del sensore.</source>
        <translation>Cannot read the sensor&apos;s reply.</translation>
    </message>
    <message>
        <source>Il nuovo tentativo di connessione al termostato %1 è stato abbandonato per una richiesta al termostato %2.</source>
        <translation>The new attempt to connect to thermostat %1 was abandoned for a request to thermostat %2.</translation>
    </message>
    <message>
        <source>Lo stato del termostato non è stato letto.</source>
        <translation>The thermostat&apos;s status was not read.</translation>
    </message>
    <message>
        <source>Le impostazioni del termostato non sono state lette.</source>
        <translation>The thermostat&apos;s settings were not read.</translation>
    </message>
    <message>
        <source>L&apos;invio delle impostazioni non è stato completato.</source>
        <translation>Sending the settings was not completed.</translation>
    </message>
    <message>
        <source>L&apos;ora del termostato non è stata impostata.</source>
        <translation>The thermostat&apos;s clock was not set.</translation>
    </message>
    <message>
        <source>La lettura dei programmi non è stata completata: i programmi non sono stati modificati.</source>
        <translation>Reading the programs was not completed: the programs were not changed.</translation>
    </message>
    <message>
        <source>L&apos;invio dei programmi non è stato completato: il termostato potrebbe averne ricevuta solo una parte.</source>
        <translation>Sending the programs was not completed: the thermostat may have received only part of them.</translation>
    </message>
    <message>
        <source>La lettura delle impostazioni di rete non è stata completata.</source>
        <translation>Reading the network settings was not completed.</translation>
    </message>
    <message>
        <source>L&apos;invio delle impostazioni di rete non è stato completato.</source>
        <translation>Sending the network settings was not completed.</translation>
    </message>
    <message>
        <source>Il nuovo nome non è stato scritto nel termostato.</source>
        <translation>The new name was not written to the thermostat.</translation>
    </message>
    <message>
        <source>La registrazione non è stata avviata: l&apos;indirizzo MAC del termostato non è stato letto.</source>
        <translation>Registration was not started: the thermostat&apos;s MAC address was not read.</translation>
    </message>
    <message>
        <source>Le impostazioni avanzate non sono state inviate al sito web.</source>
        <translation>The advanced settings were not sent to the website.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Il sensore non risponde
<byte value="xd"/>%1</source>
        <translation>The sensor is not responding
</translation>
    </message>
    <message>
        <source>l&apos;indirizzo del termostato attivo</source>
        <translation>the active thermostat&apos;s address</translation>
    </message>
    <message>
        <source>il tipo di rete</source>
        <translation>the network type</translation>
    </message>
    <message>
        <source>l&apos;elenco dei termostati</source>
        <translation>the list of thermostats</translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Mentre il programma era aperto, un altro programma ha modificato il file delle impostazioni %1.
Cambiati sia qui sia nel file: %2.

Sostituirli con i valori di questa finestra? Con Annulla restano quelli del file.</source>
        <translation>While the program was open, another program changed the settings file %1.
Changed both here and in the file: %2.

Replace them with the values in this window? With Cancel, the file&apos;s values are kept.</translation>
    </message>
    <message>
        <source>Errore</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Impossibile salvare le impostazioni in %1: %2

Chiudere comunque il programma senza salvarle?</source>
        <translation>Cannot save the settings in %1: %2

Close the program anyway without saving them?</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Errore</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informazione</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>MqttConnection</name>
    <message>
        <source>Il certificato %1 non si può usare: %2</source>
        <translation>The certificate %1 cannot be used: %2</translation>
    </message>
</context>
<context>
    <name>NameTables</name>
    <message>
        <source>Manuale</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Jolly</source>
        <translation>Jolly</translation>
    </message>
    <message>
        <source>Vacanze</source>
        <translation>Holiday</translation>
    </message>
    <message>
        <source>Lunedì</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Martedì</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Mercoledì</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Giovedì</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Venerdì</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Sabato</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>Domenica</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Estate</source>
        <translation>Summer</translation>
    </message>
    <message>
        <source>Inverno</source>
        <translation>Winter</translation>
    </message>
</context>
<context>
    <name>NetworkTab</name>
    <message>
        <source>Dispositivo connesso all&apos;indirizzo %1</source>
        <translation>Device connected at address %1</translation>
    </message>
    <message>
        <source>&amp;4 Network</source>
        <translation>&amp;4 Network</translation>
    </message>
    <message>
        <source>Connessione</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>adHoc</source>
        <translation>adHoc</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>&amp;Aggiorna</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>Trova Dispositivo</source>
        <translation>Find Device</translation>
    </message>
    <message>
        <source>Nome rete</source>
        <translation>Network name</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Use DHCP</source>
        <translation>Use DHCP</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>&amp;Invia</source>
        <translation>&amp;Send</translation>
    </message>
</context>
<context>
    <name>ProgramFile</name>
    <message>
        <source>Programma settimanale</source>
        <translation>Weekly program</translation>
    </message>
    <message>
        <source>Programma Jolly</source>
        <translation>Jolly program</translation>
    </message>
    <message>
        <source>Il file &quot;%1&quot; è danneggiato o incompleto: il programma non è stato modificato.</source>
        <translation>The file &quot;%1&quot; is damaged or incomplete: the program was not changed.</translation>
    </message>
    <message>
        <source>Il programma ha più di %1 punti e non può essere salvato.</source>
        <translation>The program has more than %1 points and cannot be saved.</translation>
    </message>
    <message>
        <source>Impossibile salvare il programma nel file &quot;%1&quot;.
%2</source>
        <translation>Cannot save the program to the file &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>Impossibile leggere il file &quot;%1&quot;.
%2</source>
        <translation>Cannot read the file &quot;%1&quot;.
%2</translation>
    </message>
</context>
<context>
    <name>ProgramModel</name>
    <message>
        <source> Temperatura %1 °C</source>
        <translation> Temperature %1 °C</translation>
    </message>
    <message>
        <source>Minuto %1</source>
        <translation>Minute %1</translation>
    </message>
    <message>
        <source>Inserire temperatura alle ore 00:00</source>
        <translation>Enter a temperature at 00:00</translation>
    </message>
</context>
<context>
    <name>ProgramTab</name>
    <message>
        <source>Lunedì</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Martedi</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Mercoledì</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Giovedì</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Venerdì</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Sabato</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>Domenica</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Lun.-Ven.</source>
        <translation>Mon.-Fri.</translation>
    </message>
    <message>
        <source>Sab.-Dom.</source>
        <translation>Sat.-Sun.</translation>
    </message>
    <message>
        <source>Tutti i giorni</source>
        <translation>Every day</translation>
    </message>
    <message>
        <source>&amp;2 Settimana</source>
        <translation>&amp;2 Week</translation>
    </message>
    <message>
        <source>Programma</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Settimana</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>Jolly</source>
        <translation>Jolly</translation>
    </message>
    <message>
        <source>Aggiorna</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Punti del programma</source>
        <translation>Program points</translation>
    </message>
    <message>
        <source>Giorno</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Ora</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>Minuti</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Gradi</source>
        <translation>Degrees</translation>
    </message>
    <message>
        <source>Decimi</source>
        <translation>Tenths</translation>
    </message>
    <message>
        <source>Aggiungi</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Invia</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Salva</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Importa</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Grafico</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Ripeti</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Copia giorno…</source>
        <translation>Copy day…</translation>
    </message>
</context>
<context>
    <name>ProgramTransfer</name>
    <message>
        <source>%1 e %2</source>
        <extracomment>the last two items of a list: &quot;Lunedì, Mercoledì e il programma Jolly&quot;</extracomment>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>settimanale</source>
        <extracomment>the program named in &quot;Il programma %1 contiene un punto...&quot;</extracomment>
        <translation>weekly</translation>
    </message>
    <message>
        <source>Jolly</source>
        <translation>Jolly</translation>
    </message>
    <message>
        <source>Il programma %1 contiene un punto fuori dai limiti del termostato:
%2
Nessun programma è stato inviato: correggere o eliminare il punto.</source>
        <translation>The %1 program contains a point outside the thermostat&apos;s limits:
%2
No program was sent: correct or delete the point.</translation>
    </message>
    <message>
        <source>il programma Jolly</source>
        <translation>the Jolly program</translation>
    </message>
    <message>
        <source>Il termostato conserva al massimo %1 punti per giorno. Per %2 saranno inviati solo i primi %1.</source>
        <translation>The thermostat keeps at most %1 points per day. For %2 only the first %1 will be sent.</translation>
    </message>
    <message>
        <source>%1
Inviare comunque?</source>
        <translation>%1
Send anyway?</translation>
    </message>
</context>
<context>
    <name>RegistrationDialog</name>
    <message>
        <source>Registra sensore</source>
        <translation>Register sensor</translation>
    </message>
    <message>
        <source>Nome Utente</source>
        <translation>User Name</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>RenameDialog</name>
    <message>
        <source>Modifica nome</source>
        <translation>Change name</translation>
    </message>
    <message>
        <source>Digita nome sensore</source>
        <translation>Enter sensor name</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>SensorsTab</name>
    <message>
        <source>&amp;5 Sensori</source>
        <translation>&amp;5 Sensors</translation>
    </message>
    <message>
        <source>Nessun termostato trovato</source>
        <translation>No thermostat found</translation>
    </message>
    <message>
        <source>Sensori</source>
        <translation>Sensors</translation>
    </message>
    <message>
        <source>Registra sensore (F1)</source>
        <translation>Register sensor (F1)</translation>
    </message>
    <message>
        <source>Aggiorna Lista</source>
        <translation>Refresh List</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Indirizzo IP</source>
        <translation>IP Address</translation>
    </message>
    <message>
        <source>L&apos;indirizzo del termostato %1 non è un indirizzo IP: %2</source>
        <translation>The address of thermostat %1 is not an IP address: %2</translation>
    </message>
    <message>
        <source>Impossibile rimuovere termostato attivo</source>
        <translation>Cannot remove the active thermostat</translation>
    </message>
    <message>
        <source>Il nome non può contenere il carattere &quot;%1&quot;, che il termostato non sa memorizzare.</source>
        <translation>The name cannot contain the character &quot;%1&quot;, which the thermostat cannot store.</translation>
    </message>
</context>
<context>
    <name>SettingsCaptions</name>
    <message>
        <source>Modo attivo</source>
        <translation>Active mode</translation>
    </message>
    <message>
        <source>Manuale</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Jolly</source>
        <translation>Jolly</translation>
    </message>
    <message>
        <source>Vacanza</source>
        <translation>Holiday</translation>
    </message>
    <message>
        <source>Temperatura</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Giorni di vacanza</source>
        <translation>Holiday days</translation>
    </message>
    <message>
        <source>Funzione attiva</source>
        <translation>Active season</translation>
    </message>
    <message>
        <source>Connessione web</source>
        <translation>Web connection</translation>
    </message>
    <message>
        <source>Delta ( decimi di grado )</source>
        <translation>Delta (tenths of a degree)</translation>
    </message>
    <message>
        <source>Correzione</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>Sensibilita %1</source>
        <extracomment>%1 is a sensitivity level: alta, media or bassa</extracomment>
        <translation>%1 sensitivity</translation>
    </message>
    <message>
        <source>alta</source>
        <extracomment>a sensitivity level, shown as &quot;Sensibilita %1&quot;</extracomment>
        <translation>High</translation>
    </message>
    <message>
        <source>media</source>
        <extracomment>a sensitivity level, shown as &quot;Sensibilita %1&quot;</extracomment>
        <translation>Medium</translation>
    </message>
    <message>
        <source>bassa</source>
        <extracomment>a sensitivity level, shown as &quot;Sensibilita %1&quot;</extracomment>
        <translation>Low</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>Il file delle impostazioni %1 non indica l&apos;indirizzo del termostato (IP).</source>
        <translation>The settings file %1 does not give the thermostat&apos;s address (IP).</translation>
    </message>
    <message>
        <source>L&apos;indirizzo del termostato nel file delle impostazioni %1 non è un indirizzo IP: %2</source>
        <translation>The thermostat&apos;s address in the settings file %1 is not an IP address: %2</translation>
    </message>
    <message>
        <source>Impossibile leggere il file delle impostazioni %1: %2
Vengono usate le impostazioni predefinite.</source>
        <translation>Cannot read the settings file %1: %2
The default settings are used.</translation>
    </message>
</context>
<context>
    <name>SettingsLocation</name>
    <message>
        <source>impossibile creare la cartella %1</source>
        <translation>cannot create the folder %1</translation>
    </message>
</context>
<context>
    <name>SettingsMessages</name>
    <message>
        <source>Valore temperatura non valido</source>
        <translation>Invalid temperature value</translation>
    </message>
    <message>
        <source>Valore giorni di vacanza non valido</source>
        <translation>Invalid holiday days value</translation>
    </message>
    <message>
        <source>Valore delta non valido</source>
        <translation>Invalid delta value</translation>
    </message>
    <message>
        <source>Valore correzione non valido</source>
        <translation>Invalid correction value</translation>
    </message>
    <message>
        <source>Modo non scelto</source>
        <translation>No mode chosen</translation>
    </message>
    <message>
        <source>Sensibilità non scelta</source>
        <translation>No sensitivity chosen</translation>
    </message>
</context>
<context>
    <name>SettingsTab</name>
    <message>
        <source>&amp;3 Impostazioni</source>
        <translation>&amp;3 Settings</translation>
    </message>
    <message>
        <source>&amp;Aggiorna</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>Avanzate</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>&amp;Invia</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Attenzione</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Vuoi inviare le impostazioni avanzate su sul sito web?</source>
        <translation>Do you want to send the advanced settings to the website?</translation>
    </message>
</context>
<context>
    <name>StatusReport</name>
    <message>
        <source>Cambia alle : %1</source>
        <translation>Changes at: %1</translation>
    </message>
    <message>
        <source>Giorni di vacanza rimasti: %1</source>
        <translation>Holiday days left: %1</translation>
    </message>
    <message>
        <source>Temperatura %1 °C</source>
        <translation>Temperature %1 °C</translation>
    </message>
    <message>
        <source>Impostazione %1 °C</source>
        <translation>Set point %1 °C</translation>
    </message>
    <message>
        <source>Modo: %1</source>
        <translation>Mode: %1</translation>
    </message>
    <message>
        <source>Funzione: %1</source>
        <translation>Season: %1</translation>
    </message>
</context>
<context>
    <name>WaitDialog</name>
    <message>
        <source>Attendere prego</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Web</name>
    <message>
        <source>Indirizzo del servizio web non impostato.
Scriverlo nel file delle impostazioni %1, sezione [WEB], chiave URL (per esempio URL=https://example.com/servizio).</source>
        <translation>Web service address not set.
Write it in the settings file %1, section [WEB], key URL (for example URL=https://example.com/service).</translation>
    </message>
    <message>
        <source>Indirizzo del servizio web non valido: serve un indirizzo http o https nel file delle impostazioni %1, sezione [WEB], chiave URL (per esempio URL=https://example.com/servizio).</source>
        <translation>Invalid web service address: an http or https address is needed in the settings file %1, section [WEB], key URL (for example URL=https://example.com/service).</translation>
    </message>
    <message>
        <source>Registrazione avvenuta con successo</source>
        <translation>Registration successful</translation>
    </message>
    <message>
        <source>Nome utente o password non validi</source>
        <translation>Invalid user name or password</translation>
    </message>
    <message>
        <source>Sensore mai connesso al web</source>
        <translation>Sensor never connected to the web</translation>
    </message>
    <message>
        <source>Risposta non valida</source>
        <translation>Invalid reply</translation>
    </message>
</context>
<context>
    <name>WebClient</name>
    <message>
        <source>Connessione rifiutata: %1</source>
        <translation>Connection refused: %1</translation>
    </message>
    <message>
        <source>Tempo scaduto: %1</source>
        <translation>Timed out: %1</translation>
    </message>
    <message>
        <source>Errore HTTP: %1</source>
        <translation>HTTP error: %1</translation>
    </message>
    <message>
        <source>Errore TLS: %1</source>
        <translation>TLS error: %1</translation>
    </message>
    <message>
        <source>Risposta troppo lunga: %1</source>
        <translation>Reply too long: %1</translation>
    </message>
    <message>
        <source>Errore di rete: %1</source>
        <translation>Network error: %1</translation>
    </message>
    <message>
        <source>il servizio web ha mandato più di %1 byte, la richiesta è stata abbandonata</source>
        <translation>the web service sent more than %1 bytes, the request was abandoned</translation>
    </message>
    <message>
        <source>nessuna risposta dal servizio web entro %1 secondi</source>
        <translation>no reply from the web service within %1 seconds</translation>
    </message>
</context>
<context>
    <name>WeekBands</name>
    <message>
        <source>%1 - %2, %3 °C</source>
        <translation>%1 - %2, %3 °C</translation>
    </message>
    <message>
        <source>Il programma non ha punti.</source>
        <translation>The program has no points.</translation>
    </message>
    <message>
        <source>Il programma non ha punti da mostrare.</source>
        <translation>The program has no points to show.</translation>
    </message>
    <message>
        <source>fuori dalla settimana</source>
        <translation>outside the week</translation>
    </message>
    <message>
        <source>fuori dalla giornata</source>
        <translation>outside the day</translation>
    </message>
    <message>
        <source>1 punto %1 non è mostrato.</source>
        <translation>1 point %1 is not shown.</translation>
    </message>
    <message>
        <source>%1 punti %2 non sono mostrati.</source>
        <translation>%1 points %2 are not shown.</translation>
    </message>
</context>
<context>
    <name>WeekChart</name>
    <message>
        <source>Jolly</source>
        <translation>Jolly</translation>
    </message>
    <message>
        <source>Nessun punto</source>
        <translation>No points</translation>
    </message>
</context>
<context>
    <name>WeekView</name>
    <message>
        <source>Un clic o i tasti freccia scelgono una fascia; Esc chiude la finestra.</source>
        <translation>A click or the arrow keys choose a band; Esc closes the window.</translation>
    </message>
    <message>
        <source>Programma settimanale</source>
        <translation>Weekly program</translation>
    </message>
</context>
</TS>
