"""Fixed-line text tables (ui, message, missionname, missioncontent, maintip,
d_quest, uitip) in English, Korean and Japanese.

Each table is a list of (en, ko, jp) rows; row n becomes line n of
"<table>_en.txt", "<table>_ko.txt" and "<table>_jp.txt". A literal backslash
followed by n (written "\\n" here) is the game's line break.
"""

UI = [
    # 0..5 town menu buttons (battle, book, quest, center, shop, option)
    ("Battle", "전투", "バトル"),
    ("Book", "도감", "図鑑"),
    ("Quest", "퀘스트", "クエスト"),
    ("Rankings", "랭킹", "ランキング"),
    ("Shop", "상점", "ショップ"),
    ("Options", "설정", "設定"),
    # 6..9 attack types
    ("Melee", "근거리", "近接"),
    ("Ranged", "원거리", "遠距離"),
    ("Jump", "점프", "ジャンプ"),
    ("Missile", "미사일", "ミサイル"),
    # 10..12 evolution stages
    ("Base form", "기본형", "基本形"),
    ("First evolution", "1차 진화", "第1進化"),
    ("Final form", "최종 진화", "最終進化"),
    # 13 close button
    ("Close", "닫기", "閉じる"),
    # 14 spare
    ("Summon", "소환", "召喚"),
    # 15, 16 location summon buttons
    ("Location (cash)", "위치 소환 (캐시)", "位置召喚（キャッシュ）"),
    ("Location (gold)", "위치 소환 (골드)", "位置召喚（ゴールド）"),
    # 17 back to town (world map, pause)
    ("Town", "마을로", "町へ"),
    # 18, 19 briefing start / cancel
    ("Start", "출발", "出発"),
    ("Cancel", "취소", "キャンセル"),
    # 20, 21 empty passive slots
    ("Opens at first evolution", "1차 진화 시 열림", "第1進化で解放"),
    ("Opens at final form", "최종 진화 시 열림", "最終進化で解放"),
    # 22, 23 unit info actions
    ("Evolve", "진화", "進化"),
    ("Sell", "판매", "売却"),
    # 24, 25 quest states
    ("Claim", "받기", "受け取る"),
    ("Claimed", "수령 완료", "受取済み"),
    # 26..32 options dialog labels
    ("Credits: Quillhaven Team", "제작: 퀼헤이븐 팀", "制作：クイルヘイブンチーム"),
    ("Battle side", "전투 위치", "バトルの立ち位置"),
    ("Left", "왼쪽", "左"),
    ("Right", "오른쪽", "右"),
    ("Save data", "저장 데이터", "セーブデータ"),
    ("Load", "불러오기", "ロード"),
    ("Save", "저장", "セーブ"),
    # 33 pause: resume; 34 result: account
    ("Resume", "계속하기", "再開"),
    ("Account", "계정", "アカウント"),
    # 35, 36 spare currency names
    ("Gold", "골드", "ゴールド"),
    ("Cash", "캐시", "キャッシュ"),
    # 37 total-war banner, 38 reward caption
    ("Every monster gains", "모든 몬스터가 경험치 획득", "全モンスターが経験値を獲得"),
    ("Reward", "보상", "報酬"),
    # 39 enemy side name in battle
    ("Enemies", "적", "敵"),
    # 40, 41 evolution and summon panel captions
    ("Attack type", "공격 타입", "攻撃タイプ"),
    ("Tier", "등급", "ランク"),
    # 42 portrait choice title
    ("Choose your portrait", "아바타를 고르세요", "アバターを選んでください"),
    # 43, 44 leaderboards dialog
    ("Achievements", "업적", "実績"),
    ("Rankings", "랭킹", "ランキング"),
    # 45 tower briefing: {floor} is the floor number
    ("Floor {floor}", "{floor}층", "{floor}階"),
    # 46 the player's name until one is given; 47 the name field's hint
    ("Summoner", "소환사", "召喚士"),
    ("Your name", "이름을 입력하세요", "名前を入力"),
    # 48 share message after a location summon: {unit}, {stage} and {place} are filled in
    ("I summoned {unit} ({stage}) at {place} in Quillhaven!",
     "퀼헤이븐에서 {unit}({stage}) 소환 성공! 장소: {place}",
     "クイルヘイブンで{unit}（{stage}）を召喚！場所：{place}"),
    # 49, 50 shop packs: what a pack would hold ({amount}); 51 its button
    ("{amount} gold", "{amount}골드", "{amount}ゴールド"),
    ("{amount} cash", "{amount}캐시", "{amount}キャッシュ"),
    ("Not on sale", "판매 안 함", "販売なし"),
    # 52..58 words on buttons (the pictures carry none): yes, no, OK, share,
    # music, sound, the title's start
    ("Yes", "예", "はい"),
    ("No", "아니요", "いいえ"),
    ("OK", "확인", "OK"),
    ("Share", "공유", "シェア"),
    ("Music", "음악", "音楽"),
    ("Sound", "효과음", "効果音"),
    ("Start", "시작", "スタート"),
    # 59..63 stat captions: hit points, attack, speed, the push a hit gives the
    # target's gauge, critical chance
    ("HP", "체력", "体力"),
    ("ATK", "공격", "攻撃"),
    ("SPD", "속도", "速さ"),
    ("PUSH", "밀어내기", "押し戻し"),
    ("CRI", "치명", "会心"),
    # 64 the shop's nest tab (the gold and cash tabs show lines 35 and 36)
    ("Nest", "둥지", "巣"),
    # 65, 66 desktop place chooser: its title, and the buttons that open it
    ("Where are you?", "지금 어디에 있나요?", "いまどこにいますか？"),
    ("Travel", "여행하기", "旅に出る"),
]

MESSAGE = [
    # 0..3 confirmations, shown after a number ("%d %s")
    ("gold for this monster. Sell it?", "골드에 이 몬스터를 판매하시겠습니까?", "ゴールドでこのモンスターを売却しますか？"),
    ("gold to summon a monster from the nest. Go ahead?", "골드로 둥지에서 몬스터를 소환하시겠습니까?", "ゴールドで巣からモンスターを召喚しますか？"),
    ("Summon the monster that lives at this place?", "이 장소에 사는 몬스터를 소환하시겠습니까?", "この場所に住むモンスターを召喚しますか？"),
    ("cash to evolve this monster. Go ahead?", "캐시로 이 몬스터를 진화시키시겠습니까?", "キャッシュでこのモンスターを進化させますか？"),
    # 4..9 warnings 0..5
    ("Your roster is full (20 monsters).\\nSell one first.", "몬스터가 가득 찼습니다 (20마리).\\n먼저 한 마리를 판매하세요.", "モンスターがいっぱいです（20体）。\\n先に1体売却してください。"),
    ("Put at least one monster in your team.", "팀에 몬스터를 한 마리 이상 넣어 주세요.", "チームにモンスターを1体以上入れてください。"),
    ("Choose a portrait first.", "먼저 아바타를 골라 주세요.", "先にアバターを選んでください。"),
    ("Not enough gold.", "골드가 부족합니다.", "ゴールドが足りません。"),
    ("Not enough cash.", "캐시가 부족합니다.", "キャッシュが足りません。"),
    ("You can sell only while you own 4 monsters or more.", "몬스터가 4마리 이상일 때만 판매할 수 있습니다.", "モンスターが4体以上いるときだけ売却できます。"),
    # 10 location summon: no position yet
    ("Searching for your location...\\nTurn on GPS to meet the monster of this place.",
     "위치를 찾는 중입니다...\\nGPS를 켜면 이곳의 몬스터를 만날 수 있습니다.",
     "位置を探しています…\\nGPSをオンにすると、この場所のモンスターに会えます。"),
    # 11 location title: available; 12 title: unavailable
    ("A monster lives here!", "이곳에 몬스터가 살고 있습니다!", "ここにモンスターが住んでいます！"),
    ("Location summon unavailable", "위치 소환 불가", "位置召喚できません"),
    # 13 location content: available; 14 content: place already used
    ("Every place on earth hides its own monster.\\nSummon the one that lives here!",
     "세상의 모든 장소에는 저마다의 몬스터가 숨어 있습니다.\\n이곳의 몬스터를 소환하세요!",
     "世界のどの場所にも、その場所だけのモンスターがいます。\\nここのモンスターを召喚しよう！"),
    ("You summoned here not long ago.\\nMove to a new place to meet a new monster.",
     "최근에 이곳에서 소환했습니다.\\n새로운 장소로 가서 새 몬스터를 만나세요.",
     "最近ここで召喚しました。\\n新しい場所へ移動して、新しいモンスターに会おう。"),
    # 15 quit confirmation
    ("Quit Quillhaven?", "퀼헤이븐을 종료하시겠습니까?", "クイルヘイブンを終了しますか？"),
    # 16..20 battle tips: just, mighty, guard, damaged, miss
    ("Just attack!\\nTouch a monster the moment its gauge fills and it strikes for double damage.",
     "저스트 어택!\\n게이지가 차는 순간 바로 터치하면 두 배의 피해를 줍니다.",
     "ジャストアタック！\\nゲージが満タンになった瞬間にタッチすると、2倍のダメージを与えます。"),
    ("Mighty attack!\\nWhen every enemy is busy, a touched monster waits, then strikes with 1.5 times the power.",
     "마이티 어택!\\n적이 모두 바쁠 때 터치한 몬스터는 기다렸다가 1.5배의 힘으로 공격합니다.",
     "マイティアタック！\\n敵が全員手一杯のとき、タッチしたモンスターは待ってから1.5倍の力で攻撃します。"),
    ("Guard!\\nTouch a ready monster while an enemy is coming at it: it guards and takes a tenth of the damage.",
     "가드!\\n적이 다가오는 동안 준비된 몬스터를 터치하면 방어하여 피해를 10분의 1만 받습니다.",
     "ガード！\\n敵が向かってくる間に準備のできたモンスターをタッチすると、ガードしてダメージを10分の1にします。"),
    ("Ouch!\\nA hit knocks your monster back and drains its gauge. Guard when an enemy is coming!",
     "아야!\\n공격을 받으면 몬스터가 밀려나고 게이지가 줄어듭니다. 적이 오면 가드하세요!",
     "イタッ！\\n攻撃を受けるとモンスターは押し戻され、ゲージが減ります。敵が来たらガードしよう！"),
    ("Oops!\\nTouching a monster before its gauge is full costs half a second of gauge. Wait until it glows!",
     "이런!\\n게이지가 차기 전에 터치하면 게이지가 0.5초만큼 줄어듭니다. 빛날 때까지 기다리세요!",
     "おっと！\\nゲージが満タンになる前にタッチすると、ゲージが0.5秒分減ります。光るまで待とう！"),
    # 21 naming prompt
    ("What is your name, summoner?", "소환사님의 이름을 알려 주세요.", "召喚士さん、お名前は？"),
    # 22 shop packs: this build sells no currency (nothing is charged or given)
    ("Purchases are not available in this version.\\nNothing was charged.",
     "이 버전에서는 구매할 수 없습니다.\\n결제되지 않았습니다.",
     "このバージョンでは購入できません。\\n料金は発生していません。"),
    # 23 location summon: the position text could not be read
    ("Your position could not be read.\\nTry again when GPS reports your place.",
     "위치를 읽을 수 없습니다.\\nGPS가 위치를 알려 주면 다시 시도하세요.",
     "位置を読み取れません。\\n位置情報を取得できたら、もう一度お試しください。"),
    # 24 saves do not reach the disk; the data folder is shown on the next line
    ("Your progress is not being saved!\\nThe save folder cannot be used:",
     "진행 상황이 저장되지 않고 있습니다!\\n저장 폴더를 사용할 수 없습니다:",
     "進行状況が保存されていません！\\nセーブフォルダを使用できません："),
    # 25..27 the nest's three eggs
    ("Normal egg", "일반 알", "ノーマルの卵"),
    ("Rare egg", "희귀 알", "レアの卵"),
    ("Premium egg", "프리미엄 알", "プレミアムの卵"),
    # 28 story pages: the way on
    ("Tap to continue", "터치하여 계속", "タップして次へ"),
    # 29, 30 guided start: why the other town buttons wait
    ("Win your first battle first.\\nTouch Battle.", "먼저 첫 전투에서 이겨 주세요.\\n전투를 터치하세요.",
     "まず最初のバトルに勝ってください。\\nバトルをタッチしてください。"),
    ("Summon your first monster first.\\nTouch Shop.", "먼저 첫 몬스터를 소환해 주세요.\\n상점을 터치하세요.",
     "まず最初のモンスターを召喚してください。\\nショップをタッチしてください。"),
    # 31 name entry confirmed empty: the suggestion (34) is put in the field
    ("Type a name, or confirm this one.", "이름을 입력하거나 이 이름으로 확인해 주세요.",
     "名前を入力するか、この名前で決定してください。"),
    # 32 options: saved; the save folder is shown on the next line
    ("Progress saved to:", "진행 상황을 저장했습니다:", "進行状況をセーブしました："),
    # 33 achievements and leaderboards on a build without the game service
    ("Achievements and leaderboards are not available in this version.",
     "이 버전에서는 업적과 리더보드를 사용할 수 없습니다.",
     "このバージョンでは実績とリーダーボードは使えません。"),
    # 34 unused: the name suggestion is the UI table's default name (kept so the lines after keep their numbers)
    ("Summoner", "소환사", "召喚士"),
    # 35 the share text of an evolution, before the new form's name
    ("Evolution complete:", "진화 완료:", "進化完了："),
    # 36 back key during a story
    ("Skip to the end of the story?", "이야기를 끝까지 건너뛰시겠습니까?", "ストーリーを最後までスキップしますか？"),
    # 37 options "Load": the code puts the cloud copy's date for {date} and its account level for {level}
    ("Load the cloud save of {date} (account Lv.{level})?\\nYour current progress will be kept aside in a copy.",
     "{date}에 저장한 클라우드 데이터(계정 Lv.{level})를 불러오시겠습니까?\\n지금까지의 진행 상황은 사본으로 따로 보관됩니다.",
     "{date}に保存したクラウドデータ（アカウントLv.{level}）を読み込みますか？\\n今の進行状況はコピーとして別に残します。"),
    # 38 options "Load" without a cloud copy
    ("There is no cloud save to load.", "불러올 클라우드 데이터가 없습니다.", "読み込めるクラウドデータがありません。"),
    # 39 the save keeps unit records this version cannot read; the data folder follows
    ("Some monsters in your save cannot be read by this version.\\nThey are kept unchanged in the save folder:",
     "저장된 몬스터 중 일부를 이 버전에서 읽을 수 없습니다.\\n저장 폴더에 그대로 보관됩니다:",
     "セーブの一部のモンスターはこのバージョンでは読み込めません。\\nセーブフォルダにそのまま保管されます："),
]

MISSION_NAME = [
    ("Main Story", "메인 스토리", "メインストーリー"),
    ("Tower of Trials", "시련의 탑", "試練の塔"),
    ("Total War", "총력전", "総力戦"),
    ("Easy", "쉬움", "イージー"),
    ("Hard", "어려움", "ハード"),
    ("Bronze", "브론즈", "ブロンズ"),
    ("Silver", "실버", "シルバー"),
    ("Gold", "골드", "ゴールド"),
    ("3 vs 3", "3 대 3", "3対3"),
    ("2 vs 2", "2 대 2", "2対2"),
    ("1 vs 1", "1 대 1", "1対1"),
    ("Normal", "보통", "ノーマル"),
]

MISSION_CONTENT = [
    ("Quillhaven needs you.\\nCalm the monsters from the Hollow's portals.",
     "퀼헤이븐에 당신의 힘이 필요합니다.\\n공허의 포털에서 나오는 몬스터들을 진정시키세요.",
     "クイルヘイブンにはあなたの力が必要です。\\n虚ろのポータルから現れるモンスターを鎮めよう。"),
    ("Climb the tower floor by floor.\\nEach floor brings more and stronger monsters.",
     "탑을 한 층씩 오르세요.\\n층이 오를수록 몬스터가 많아지고 강해집니다.",
     "塔を1階ずつ登ろう。\\n上の階ほどモンスターが多く、強くなります。"),
    ("Your whole roster against a stream of monsters.\\nHold out to the last one!",
     "보유한 모든 몬스터로 끝없이 몰려오는 적과 싸웁니다.\\n마지막 한 마리까지 버티세요!",
     "手持ちのモンスター全員で、押し寄せる敵と戦います。\\n最後の1体まで耐え抜こう！"),
    ("A gentle fight to get back on your feet after a defeat.",
     "패배 후 다시 일어서기 위한 가벼운 전투입니다.",
     "負けたあとに立ち直るための、やさしいバトルです。"),
    ("A fierce fight for summoners on a winning streak.\\nMostly evolved enemies.",
     "연승 중인 소환사를 위한 치열한 전투입니다.\\n대부분 진화한 적이 나옵니다.",
     "連勝中の召喚士のための激しいバトルです。\\n敵はほとんどが進化済みです。"),
    ("Four base-form monsters, as strong as your own base forms.",
     "내 기본형 몬스터만큼 강한 기본형 몬스터 넷.",
     "手持ちの基本形と同じくらい強い基本形モンスター4体。"),
    ("Four first-evolution monsters, as strong as your own.",
     "내 몬스터만큼 강한 1차 진화 몬스터 넷.",
     "手持ちと同じくらい強い第1進化モンスター4体。"),
    ("Four final-form monsters, as strong as your own.",
     "내 몬스터만큼 강한 최종 진화 몬스터 넷.",
     "手持ちと同じくらい強い最終進化モンスター4体。"),
    ("Three against three. Bring your best.",
     "3 대 3 대결. 최고의 몬스터를 데려가세요.",
     "3対3の勝負。最強のモンスターを連れて行こう。"),
    ("Two against two. Every touch counts.",
     "2 대 2 대결. 터치 하나하나가 중요합니다.",
     "2対2の勝負。ひとつひとつのタッチが大切です。"),
    ("One against one. A duel of timing.",
     "1 대 1 대결. 타이밍의 승부입니다.",
     "1対1の勝負。タイミングの決闘です。"),
    ("An everyday fight against monsters like yours.",
     "내 몬스터와 비슷한 적과 싸우는 평범한 전투입니다.",
     "手持ちのモンスターに似た敵と戦う、いつものバトルです。"),
]

# Line n: the goal that opens main stage n, shown as "%s [ %d/%d ]".
# "{goal}" and "{level}" are filled in by gen_content.py from the goal table
# the game itself uses (Classes/progress/MainMissionGoals.h), so the text
# always asks for what the rule counts.
MAIN_TIP = [
    ("Protect the town gate with Elder Maren's monsters", "마렌 할머니의 몬스터로 마을 문을 지키세요", "マレンばあさんのモンスターで町の門を守ろう"),
    ("Take your monsters through the portal", "몬스터와 함께 포털로 들어가세요", "モンスターと一緒にポータルへ入ろう"),
    ("Gather {goal} monsters", "몬스터 {goal}마리를 모으세요", "モンスターを{goal}体集めよう"),
    ("Win {goal} battles in side missions", "다른 미션에서 {goal}번 승리하세요", "ほかのミッションで{goal}回勝とう"),
    ("Buy {goal} location summons, each at a different place", "서로 다른 곳에서 위치 소환을 {goal}번 구매하세요", "違う場所で位置召喚を{goal}回購入しよう"),
    ("Reach account Lv.{goal}", "계정 Lv.{goal}을 달성하세요", "アカウントLv.{goal}に到達しよう"),
    ("Evolve a monster", "몬스터를 진화시키세요", "モンスターを進化させよう"),
    ("Own {goal} first-evolution monsters", "1차 진화 몬스터 {goal}마리를 보유하세요", "第1進化モンスターを{goal}体持とう"),
    ("Sell a monster", "몬스터를 한 마리 판매하세요", "モンスターを1体売却しよう"),
    ("Raise {goal} monsters to Lv.{level} or higher", "몬스터 {goal}마리를 Lv.{level} 이상으로 키우세요", "モンスター{goal}体をLv.{level}以上に育てよう"),
    ("Win {goal} battles in side missions", "다른 미션에서 {goal}번 승리하세요", "ほかのミッションで{goal}回勝とう"),
    ("Own {goal} final-form monsters", "최종 진화 몬스터 {goal}마리를 보유하세요", "最終進化モンスターを{goal}体持とう"),
    ("Win {goal} battles in side missions", "다른 미션에서 {goal}번 승리하세요", "ほかのミッションで{goal}回勝とう"),
    ("Raise a monster to Lv.{level} (no higher than your account level)", "몬스터 한 마리를 Lv.{level}까지 키우세요 (계정 레벨까지만 성장)", "モンスター1体をLv.{level}まで育てよう（アカウントLvまでしか育たない）"),
    ("Defeat the Hollow King", "공허의 왕을 물리치세요", "虚ろの王を倒そう"),
    # 15 heading of the box
    ("Main Story", "메인 스토리", "メインストーリー"),
    # 16 the box once the main story is complete
    ("The Hollow King is defeated: the main story is complete.",
     "공허의 왕을 물리쳤습니다. 메인 스토리 완료!",
     "虚ろの王を倒した！メインストーリー完了"),
]

DAILY_QUEST = [
    ("Victory March", "승리의 행진", "勝利の行進"),
    ("Nest Visit", "둥지 방문", "巣へ行こう"),
    ("Tower Climber", "탑 오르기", "塔のぼり"),
    ("Daily Champion", "오늘의 챔피언", "今日のチャンピオン"),
    ("Win 5 battles.", "전투에서 5번 승리하세요.", "バトルに5回勝とう。"),
    ("Buy a summon at the nest.", "둥지에서 소환을 한 번 구매하세요.", "巣で召喚を1回購入しよう。"),
    ("Fight in the tower. A win counts twice.", "탑에서 싸우세요. 승리하면 두 번으로 칩니다.", "塔で戦おう。勝てば2回分になります。"),
    ("Claim the rewards of the three quests above.", "위의 퀘스트 세 개의 보상을 모두 받으세요.", "上の3つのクエストの報酬をすべて受け取ろう。"),
    ("Daily Quests", "일일 퀘스트", "デイリークエスト"),
]

# Lines 0..32: the ticker of the top bar (one line each, no line breaks).
UI_TIP = [
    ("Touch a monster the moment its gauge fills for a just attack: double damage!",
     "게이지가 차는 순간 터치하면 저스트 어택! 피해가 두 배입니다!",
     "ゲージが満タンになった瞬間にタッチでジャストアタック！ダメージ2倍！"),
    ("If an enemy is coming at your ready monster, touch it to guard and take a tenth of the damage.",
     "준비된 몬스터에게 적이 다가오면 터치해서 가드하세요. 피해가 10분의 1로 줄어듭니다.",
     "準備のできたモンスターに敵が向かってきたら、タッチでガード。ダメージは10分の1！"),
    ("Touching a monster too early costs half a second of its gauge.",
     "너무 일찍 터치하면 게이지가 0.5초만큼 줄어듭니다.",
     "早すぎるタッチはゲージが0.5秒分減ってしまいます。"),
    ("When all enemies are busy, a touched monster waits and strikes with a mighty attack.",
     "적이 모두 바쁠 때 터치하면 기다렸다가 마이티 어택으로 공격합니다.",
     "敵が全員手一杯のときにタッチすると、待ってからマイティアタックで攻撃します。"),
    ("Jump and missile attackers also hit the enemies next to their target.",
     "점프와 미사일 공격은 대상 옆의 적에게도 피해를 줍니다.",
     "ジャンプとミサイル攻撃は、ねらった敵の隣にもダメージを与えます。"),
    ("Melee monsters dash in and take the most hits. Ranged monsters hit hardest, from afar.",
     "근거리 몬스터는 빠르게 달려들고 가장 튼튼합니다. 원거리 몬스터는 멀리서 가장 강하게 쏩니다.",
     "近接モンスターは素早く駆け寄り、いちばんタフです。遠距離モンスターは離れたところから最も強く撃ちます。"),
    ("Evolve a monster for cash: it grows stronger and learns a new passive skill.",
     "캐시로 몬스터를 진화시키면 더 강해지고 새 패시브 스킬을 배웁니다.",
     "キャッシュで進化させると、モンスターは強くなり新しいパッシブスキルを覚えます。"),
    ("Passive skills can be upgraded up to Lv.10 with gold.",
     "패시브 스킬은 골드로 Lv.10까지 강화할 수 있습니다.",
     "パッシブスキルはゴールドでLv.10まで強化できます。"),
    ("A monster cannot grow past your account level. Level up your account too!",
     "몬스터는 계정 레벨보다 높이 자랄 수 없습니다. 계정 레벨도 올리세요!",
     "モンスターはアカウントレベルより上には育ちません。アカウントも育てよう！"),
    ("Base forms reach Lv.30, first evolutions Lv.60 and final forms Lv.99.",
     "기본형은 Lv.30, 1차 진화는 Lv.60, 최종 진화는 Lv.99까지 성장합니다.",
     "基本形はLv.30、第1進化はLv.60、最終進化はLv.99まで育ちます。"),
    ("Every place on earth hides its own monster. Try the location summon when you travel!",
     "세상의 모든 장소에는 저마다의 몬스터가 있습니다. 여행할 때 위치 소환을 해 보세요!",
     "どの場所にもその場所だけのモンスターがいます。旅先で位置召喚をしてみよう！"),
    ("Location summons can give monsters with better stats and a higher tier.",
     "위치 소환으로 능력치가 더 좋고 등급이 높은 몬스터를 얻을 수 있습니다.",
     "位置召喚では、能力が高くランクの高いモンスターが出ることがあります。"),
    ("Daily quests refresh every three hours. Don't forget to claim the rewards!",
     "일일 퀘스트는 3시간마다 새로 고쳐집니다. 보상 받는 것을 잊지 마세요!",
     "デイリークエストは3時間ごとに更新されます。報酬の受け取りを忘れずに！"),
    ("Claim the rewards of all three daily quests to earn bonus cash.",
     "일일 퀘스트 세 개의 보상을 모두 받으면 보너스 캐시를 받습니다.",
     "3つのデイリークエストの報酬をすべて受け取ると、ボーナスのキャッシュがもらえます。"),
    ("Lost a battle? An easy mission appears on the world map to help you recover.",
     "전투에서 졌나요? 월드맵에 쉬운 미션이 나타나 회복을 도와줍니다.",
     "バトルに負けた？ワールドマップにイージーミッションが現れて立て直しを助けます。"),
    ("Win three battles in a row to open a hard mission.",
     "세 번 연속으로 이기면 어려운 미션이 열립니다.",
     "3連勝するとハードミッションが出現します。"),
    ("The tower gets tougher with every floor. How high can you climb?",
     "탑은 층마다 더 어려워집니다. 얼마나 높이 오를 수 있을까요?",
     "塔は階を上がるごとに手ごわくなります。どこまで登れるかな？"),
    ("Total war sends your whole roster into battle, four at a time.",
     "총력전에서는 보유한 모든 몬스터가 네 마리씩 싸웁니다.",
     "総力戦では手持ちのモンスター全員が4体ずつ戦います。"),
    ("Total war returns every three hours and pays cash when you win.",
     "총력전은 3시간마다 돌아오며 승리하면 캐시를 줍니다.",
     "総力戦は3時間ごとに戻ってきて、勝てばキャッシュがもらえます。"),
    ("Bronze, silver and gold missions match the strength of your own monsters.",
     "브론즈, 실버, 골드 미션의 적은 내 몬스터만큼 강합니다.",
     "ブロンズ・シルバー・ゴールドの敵は、手持ちのモンスターと同じくらい強いです。"),
    ("You can sell only while you own more than three monsters.",
     "몬스터가 세 마리보다 많을 때만 판매할 수 있습니다.",
     "モンスターが3体より多いときだけ売却できます。"),
    ("Your roster holds up to 20 monsters. Sell the ones you no longer need.",
     "몬스터는 최대 20마리까지 보유할 수 있습니다. 필요 없는 몬스터는 판매하세요.",
     "モンスターは最大20体まで持てます。いらないモンスターは売却しよう。"),
    ("Evolved monsters sell for more gold.",
     "진화한 몬스터일수록 더 비싸게 팔립니다.",
     "進化したモンスターほど高く売れます。"),
    ("Share an evolved summon and earn 1 cash.",
     "진화형 소환 결과를 공유하면 1캐시를 받습니다.",
     "進化形の召喚結果をシェアすると1キャッシュもらえます。"),
    ("Frozen monsters stand still, but they take only 30% damage.",
     "얼어붙은 몬스터는 움직이지 못하지만 피해를 30%만 받습니다.",
     "凍ったモンスターは動けませんが、ダメージは30%しか受けません。"),
    ("Burn and poison keep hurting after the hit. Guarding cuts them down too.",
     "화상과 독은 공격 후에도 계속 피해를 줍니다. 가드하면 그 피해도 줄어듭니다.",
     "やけどと毒は攻撃のあとも続きます。ガードすればそのダメージも減らせます。"),
    ("A monster with an attacker on its way stops filling its gauge.",
     "공격이 다가오는 몬스터는 게이지가 차지 않습니다.",
     "攻撃が向かっている間、そのモンスターのゲージはたまりません。"),
    ("Open the book to see every kind of monster you have ever owned.",
     "도감에서 지금까지 보유했던 모든 종류의 몬스터를 볼 수 있습니다.",
     "図鑑では、これまでに手に入れたすべての種類のモンスターを見られます。"),
    ("Choose in the options on which side of the battlefield your monsters stand.",
     "설정에서 내 몬스터가 전장의 어느 쪽에 설지 고를 수 있습니다.",
     "設定で、自分のモンスターがバトルのどちら側に立つか選べます。"),
    ("Back up your save to the cloud from the options.",
     "설정에서 저장 데이터를 클라우드에 백업할 수 있습니다.",
     "設定からセーブデータをクラウドにバックアップできます。"),
    ("Follow the main mission on the world map to continue the story.",
     "월드맵의 메인 미션을 따라가면 이야기가 이어집니다.",
     "ワールドマップのメインミッションを進めると物語が続きます。"),
    ("Only the monsters in your team gain experience; in a total war, all of them do.",
     "경험치는 팀에 넣은 몬스터만 얻습니다. 총력전에서는 모두가 얻습니다.",
     "経験値はチームに入れたモンスターだけがもらえます。総力戦では全員がもらえます。"),
    ("Pip says: a team with different attack types is hard to beat!",
     "핍의 한마디: 공격 타입이 고루 섞인 팀은 이기기 어렵다구!",
     "ピップのひとこと：攻撃タイプがバラバラのチームは手ごわいよ！"),
]
