<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>MessageBox</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Page197</name>
    <message>
        <source>零点校准</source>
        <translation>Zero cal.</translation>
    </message>
</context>
<context>
    <name>PageCatalog</name>
    <message>
        <source> 异味 </source>
        <translation>Odor</translation>
    </message>
    <message>
        <source> 烟雾 </source>
        <translation>Smoke</translation>
    </message>
    <message>
        <source>2088型压力</source>
        <translation>2088 pressure</translation>
    </message>
    <message>
        <source>2088型液位</source>
        <translation>2088 level</translation>
    </message>
    <message>
        <source>20W光照度</source>
        <translation>20W light</translation>
    </message>
    <message>
        <source>20W光照度CO2温湿一体</source>
        <translation>20W light + CO2 + T&amp;H</translation>
    </message>
    <message>
        <source>20W光照度温湿度一体</source>
        <translation>20W light + T&amp;H</translation>
    </message>
    <message>
        <source>2路模拟量转485</source>
        <translation>2-ch analog to 485</translation>
    </message>
    <message>
        <source>485油烟</source>
        <translation>485 cooking fumes</translation>
    </message>
    <message>
        <source>4路485转模拟量主站</source>
        <translation>4-ch 485 to analog master</translation>
    </message>
    <message>
        <source>4路485转模拟量从站</source>
        <translation>4-ch 485 to analog slave</translation>
    </message>
    <message>
        <source>4路模拟量转485</source>
        <translation>4-ch analog to 485</translation>
    </message>
    <message>
        <source>6W光照度</source>
        <translation>6W light</translation>
    </message>
    <message>
        <source>6W光照度CO2温湿一体</source>
        <translation>6W light + CO2 + T&amp;H</translation>
    </message>
    <message>
        <source>6W光照度温湿度一体</source>
        <translation>6W light + T&amp;H</translation>
    </message>
    <message>
        <source>8路模拟量转485</source>
        <translation>8-ch analog to 485</translation>
    </message>
    <message>
        <source>三轴温振</source>
        <translation>3-axis temp &amp; vibration</translation>
    </message>
    <message>
        <source>余氯</source>
        <translation>Residual chlorine</translation>
    </message>
    <message>
        <source>倾角传感器</source>
        <translation>Tilt</translation>
    </message>
    <message>
        <source>光照度类</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>冷媒</source>
        <translation>Refrigerant</translation>
    </message>
    <message>
        <source>十要素雨量</source>
        <translation>10-element rain</translation>
    </message>
    <message>
        <source>单温度</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>单轴温振</source>
        <translation>1-axis temp &amp; vibration</translation>
    </message>
    <message>
        <source>压力液位类</source>
        <translation>Pressure &amp; level</translation>
    </message>
    <message>
        <source>参数设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>叶绿素</source>
        <translation>Chlorophyll</translation>
    </message>
    <message>
        <source>噪声</source>
        <translation>Noise</translation>
    </message>
    <message>
        <source>四电极EC</source>
        <translation>4-electrode EC</translation>
    </message>
    <message>
        <source>土壤</source>
        <translation>Soil</translation>
    </message>
    <message>
        <source>土壤PH</source>
        <translation>Soil pH</translation>
    </message>
    <message>
        <source>土壤五插针</source>
        <translation>Soil 5-pin</translation>
    </message>
    <message>
        <source>土壤含水率</source>
        <translation>Soil moisture</translation>
    </message>
    <message>
        <source>土壤张力</source>
        <translation>Soil tension</translation>
    </message>
    <message>
        <source>土壤水势</source>
        <translation>Soil water potential</translation>
    </message>
    <message>
        <source>土壤温度含水率</source>
        <translation>Soil temp &amp; moisture</translation>
    </message>
    <message>
        <source>土壤热通量</source>
        <translation>Soil heat flux</translation>
    </message>
    <message>
        <source>土壤电导率</source>
        <translation>Soil EC</translation>
    </message>
    <message>
        <source>基础参数</source>
        <translation>Basic settings</translation>
    </message>
    <message>
        <source>多普勒流速仪</source>
        <translation>Doppler flow meter</translation>
    </message>
    <message>
        <source>大气压力</source>
        <translation>Air pressure</translation>
    </message>
    <message>
        <source>大气能见度</source>
        <translation>Visibility</translation>
    </message>
    <message>
        <source>太阳辐射</source>
        <translation>Solar radiation</translation>
    </message>
    <message>
        <source>悬浮物</source>
        <translation>Suspended solids</translation>
    </message>
    <message>
        <source>振弦传感器</source>
        <translation>Vibrating wire</translation>
    </message>
    <message>
        <source>收敛模块</source>
        <translation>Convergence module</translation>
    </message>
    <message>
        <source>果实生长</source>
        <translation>Fruit growth</translation>
    </message>
    <message>
        <source>模拟量换算工具</source>
        <translation>Analog calculator</translation>
    </message>
    <message>
        <source>气体类</source>
        <translation>Gas</translation>
    </message>
    <message>
        <source>气象传感器</source>
        <translation>Weather</translation>
    </message>
    <message>
        <source>氨氮</source>
        <translation>Ammonia nitrogen</translation>
    </message>
    <message>
        <source>水浸</source>
        <translation>Water leak</translation>
    </message>
    <message>
        <source>水浸|烟感|红外</source>
        <translation>Water|Smoke|IR</translation>
    </message>
    <message>
        <source>水质传感器</source>
        <translation>Water quality</translation>
    </message>
    <message>
        <source>油烟</source>
        <translation>Cooking fumes</translation>
    </message>
    <message>
        <source>油烟系类</source>
        <translation>Cooking fumes</translation>
    </message>
    <message>
        <source>浊度</source>
        <translation>Turbidity</translation>
    </message>
    <message>
        <source>清洗支架</source>
        <translation>Cleaning bracket</translation>
    </message>
    <message>
        <source>温振</source>
        <translation>Temp &amp; vibration</translation>
    </message>
    <message>
        <source>温湿度</source>
        <translation>Temp &amp; humidity</translation>
    </message>
    <message>
        <source>温湿度看板</source>
        <translation>T&amp;H display board</translation>
    </message>
    <message>
        <source>温湿度类</source>
        <translation>Temp &amp; humidity</translation>
    </message>
    <message>
        <source>溶解氧</source>
        <translation>Dissolved oxygen</translation>
    </message>
    <message>
        <source>激光雪深</source>
        <translation>Laser snow depth</translation>
    </message>
    <message>
        <source>烟感</source>
        <translation>Smoke</translation>
    </message>
    <message>
        <source>电子水尺</source>
        <translation>Water gauge</translation>
    </message>
    <message>
        <source>电容式液位计</source>
        <translation>Capacitive level</translation>
    </message>
    <message>
        <source>电流电压</source>
        <translation>Current &amp; voltage</translation>
    </message>
    <message>
        <source>电流采集器</source>
        <translation>Current collector</translation>
    </message>
    <message>
        <source>硅压阻式渗压计</source>
        <translation>Piezometer</translation>
    </message>
    <message>
        <source>磷化氢</source>
        <translation>PH3</translation>
    </message>
    <message>
        <source>离子</source>
        <translation>Ions</translation>
    </message>
    <message>
        <source>空气质量</source>
        <translation>Air quality</translation>
    </message>
    <message>
        <source>管式土壤</source>
        <translation>Tubular soil</translation>
    </message>
    <message>
        <source>管道风速</source>
        <translation>Duct air speed</translation>
    </message>
    <message>
        <source>粉尘测试仪</source>
        <translation>Dust meter</translation>
    </message>
    <message>
        <source>系统参数</source>
        <translation>System settings</translation>
    </message>
    <message>
        <source>紫外线</source>
        <translation>UV</translation>
    </message>
    <message>
        <source>蒸发量</source>
        <translation>Evaporation</translation>
    </message>
    <message>
        <source>蓄电池参数</source>
        <translation>Battery settings</translation>
    </message>
    <message>
        <source>蓄电池数据</source>
        <translation>Battery data</translation>
    </message>
    <message>
        <source>蓝绿藻</source>
        <translation>Blue-green algae</translation>
    </message>
    <message>
        <source>超声波气象站/百叶盒CO2</source>
        <translation>Weather station/shelter CO2</translation>
    </message>
    <message>
        <source>超声波气象站/百叶盒PM</source>
        <translation>Weather station/shelter PM</translation>
    </message>
    <message>
        <source>超声波风速风向</source>
        <translation>Ultrasonic wind</translation>
    </message>
    <message>
        <source>通用型压力液位</source>
        <translation>Pressure &amp; level</translation>
    </message>
    <message>
        <source>通用模块</source>
        <translation>General modules</translation>
    </message>
    <message>
        <source>雨量计</source>
        <translation>Rain gauge</translation>
    </message>
    <message>
        <source>雨量计类</source>
        <translation>Rain gauges</translation>
    </message>
    <message>
        <source>雨雪</source>
        <translation>Rain &amp; snow</translation>
    </message>
    <message>
        <source>雷达水位计</source>
        <translation>Radar level gauge</translation>
    </message>
    <message>
        <source>雷达流量计</source>
        <translation>Radar flow meter</translation>
    </message>
    <message>
        <source>露点温度</source>
        <translation>Dew point</translation>
    </message>
    <message>
        <source>非法入侵</source>
        <translation>Intrusion</translation>
    </message>
    <message>
        <source>面积</source>
        <translation>Cross-section</translation>
    </message>
    <message>
        <source>频谱型温振</source>
        <translation>Spectrum temp &amp; vibration</translation>
    </message>
    <message>
        <source>风向</source>
        <translation>Wind direction</translation>
    </message>
    <message>
        <source>风速</source>
        <translation>Wind speed</translation>
    </message>
    <message>
        <source>风速|风向</source>
        <translation>Wind</translation>
    </message>
</context>
<context>
    <name>Pages</name>
    <message>
        <source>偏移</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>偏差</source>
        <translation>Deviation</translation>
    </message>
    <message>
        <source>修正</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>标定</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>斜率</source>
        <translation>Slope</translation>
    </message>
    <message>
        <source>设备模式 / 轮询间隔 / 超时时间 / 容错次数</source>
        <translation>Device mode / Poll interval / Timeout / Fault tolerance</translation>
    </message>
    <message>
        <source>数据类型 / 量程上限 / 量程下限</source>
        <translation>Data type / Range high / Range low</translation>
    </message>
    <message>
        <source>测量电阻使能 / 工作模式 / 参数开始地址 … 测量间隔</source>
        <translation>Resistance measurement / Work mode / Parameter start address … Measuring interval</translation>
    </message>
    <message>
        <source>%1%2%3 %4:%5:%6 星期一</source>
        <translation>%1%2%3 %4:%5:%6 Monday</translation>
    </message>
    <message>
        <source>%1%2%3 %4:%5:%6 星期三</source>
        <translation>%1%2%3 %4:%5:%6 Wednesday</translation>
    </message>
    <message>
        <source>%1%2%3 %4:%5:%6 星期二</source>
        <translation>%1%2%3 %4:%5:%6 Tuesday</translation>
    </message>
    <message>
        <source>%1%2%3 %4:%5:%6 星期五</source>
        <translation>%1%2%3 %4:%5:%6 Friday</translation>
    </message>
    <message>
        <source>%1%2%3 %4:%5:%6 星期六</source>
        <translation>%1%2%3 %4:%5:%6 Saturday</translation>
    </message>
    <message>
        <source>%1%2%3 %4:%5:%6 星期四</source>
        <translation>%1%2%3 %4:%5:%6 Thursday</translation>
    </message>
    <message>
        <source>%1%2%3 %4:%5:%6 星期日</source>
        <translation>%1%2%3 %4:%5:%6 Sunday</translation>
    </message>
    <message>
        <source>%1位无符号大端</source>
        <translation>UInt%1 BE</translation>
    </message>
    <message>
        <source>%1位无符号小端</source>
        <translation>UInt%1 LE</translation>
    </message>
    <message>
        <source>%1位有符号大端</source>
        <translation>Int%1 BE</translation>
    </message>
    <message>
        <source>%1位有符号小端</source>
        <translation>Int%1 LE</translation>
    </message>
    <message>
        <source>(饱和度)</source>
        <translation>(saturation)</translation>
    </message>
    <message>
        <source>0~7档</source>
        <translation>Level 0~7</translation>
    </message>
    <message>
        <source>10分钟平均能见度</source>
        <translation>10 min avg. visibility</translation>
    </message>
    <message>
        <source>110液晶/防爆 一氧化碳</source>
        <translation>110 LCD/Ex CO</translation>
    </message>
    <message>
        <source>110液晶/防爆 二氧化氮</source>
        <translation>110 LCD/Ex NO2</translation>
    </message>
    <message>
        <source>110液晶/防爆 二氧化硫</source>
        <translation>110 LCD/Ex SO2</translation>
    </message>
    <message>
        <source>110液晶/防爆 二氧化碳</source>
        <translation>110 LCD/Ex CO2</translation>
    </message>
    <message>
        <source>110液晶/防爆 氢气</source>
        <translation>110 LCD/Ex H2</translation>
    </message>
    <message>
        <source>110液晶/防爆 氧气</source>
        <translation>110 LCD/Ex O2</translation>
    </message>
    <message>
        <source>110液晶/防爆 氨气0-100ppm</source>
        <translation>110 LCD/Ex NH3 0-100ppm</translation>
    </message>
    <message>
        <source>110液晶/防爆 氨气0-50ppm</source>
        <translation>110 LCD/Ex NH3 0-50ppm</translation>
    </message>
    <message>
        <source>110液晶/防爆 甲烷</source>
        <translation>110 LCD/Ex CH4</translation>
    </message>
    <message>
        <source>110液晶/防爆 硫化氢</source>
        <translation>110 LCD/Ex H2S</translation>
    </message>
    <message>
        <source>110液晶/防爆 磷化氢</source>
        <translation>110 LCD/Ex PH3</translation>
    </message>
    <message>
        <source>110液晶/防爆 臭氧</source>
        <translation>110 LCD/Ex O3</translation>
    </message>
    <message>
        <source>16方位</source>
        <translation>16 directions</translation>
    </message>
    <message>
        <source>1分钟平均能见度</source>
        <translation>1 min avg. visibility</translation>
    </message>
    <message>
        <source>24小时最大降雨量</source>
        <translation>24 h max. rain</translation>
    </message>
    <message>
        <source>24小时最小降雨量</source>
        <translation>24 h min. rain</translation>
    </message>
    <message>
        <source>32位无符号低Word高Byte</source>
        <translation>UInt32 swapped</translation>
    </message>
    <message>
        <source>32位有符号低Word高Byte</source>
        <translation>Int32 swapped</translation>
    </message>
    <message>
        <source>8方位</source>
        <translation>8 directions</translation>
    </message>
    <message>
        <source>CO2上上限</source>
        <translation>CO2 high-high limit</translation>
    </message>
    <message>
        <source>CO2上限</source>
        <translation>CO2 high limit</translation>
    </message>
    <message>
        <source>CO2下下限</source>
        <translation>CO2 low-low limit</translation>
    </message>
    <message>
        <source>CO2下限</source>
        <translation>CO2 low limit</translation>
    </message>
    <message>
        <source>CO2回差</source>
        <translation>CO2 hysteresis</translation>
    </message>
    <message>
        <source>CO2校准</source>
        <translation>CO2 calibration</translation>
    </message>
    <message>
        <source>COD偏移值</source>
        <translation>COD offset</translation>
    </message>
    <message>
        <source>COD斜率</source>
        <translation>COD slope</translation>
    </message>
    <message>
        <source>CO上上限</source>
        <translation>CO high-high limit</translation>
    </message>
    <message>
        <source>CO上限</source>
        <translation>CO high limit</translation>
    </message>
    <message>
        <source>CO下下限</source>
        <translation>CO low-low limit</translation>
    </message>
    <message>
        <source>CO下限</source>
        <translation>CO low limit</translation>
    </message>
    <message>
        <source>CO回差</source>
        <translation>CO hysteresis</translation>
    </message>
    <message>
        <source>CO校准</source>
        <translation>CO calibration</translation>
    </message>
    <message>
        <source>H2S上上限</source>
        <translation>H2S high-high limit</translation>
    </message>
    <message>
        <source>H2S上限</source>
        <translation>H2S high limit</translation>
    </message>
    <message>
        <source>H2S下下限</source>
        <translation>H2S low-low limit</translation>
    </message>
    <message>
        <source>H2S下限</source>
        <translation>H2S low limit</translation>
    </message>
    <message>
        <source>H2S回差</source>
        <translation>H2S hysteresis</translation>
    </message>
    <message>
        <source>H2S校准</source>
        <translation>H2S calibration</translation>
    </message>
    <message>
        <source>H2校准</source>
        <translation>H2 calibration</translation>
    </message>
    <message>
        <source>NH3上上限</source>
        <translation>NH3 high-high limit</translation>
    </message>
    <message>
        <source>NH3上限</source>
        <translation>NH3 high limit</translation>
    </message>
    <message>
        <source>NH3下下限</source>
        <translation>NH3 low-low limit</translation>
    </message>
    <message>
        <source>NH3下限</source>
        <translation>NH3 low limit</translation>
    </message>
    <message>
        <source>NH3回差</source>
        <translation>NH3 hysteresis</translation>
    </message>
    <message>
        <source>NH3校准</source>
        <translation>NH3 calibration</translation>
    </message>
    <message>
        <source>NO2上上限</source>
        <translation>NO2 high-high limit</translation>
    </message>
    <message>
        <source>NO2上限</source>
        <translation>NO2 high limit</translation>
    </message>
    <message>
        <source>NO2下下限</source>
        <translation>NO2 low-low limit</translation>
    </message>
    <message>
        <source>NO2下限</source>
        <translation>NO2 low limit</translation>
    </message>
    <message>
        <source>NO2回差</source>
        <translation>NO2 hysteresis</translation>
    </message>
    <message>
        <source>NO2校准</source>
        <translation>NO2 calibration</translation>
    </message>
    <message>
        <source>O2上上限</source>
        <translation>O2 high-high limit</translation>
    </message>
    <message>
        <source>O2上限</source>
        <translation>O2 high limit</translation>
    </message>
    <message>
        <source>O2下下限</source>
        <translation>O2 low-low limit</translation>
    </message>
    <message>
        <source>O2下限</source>
        <translation>O2 low limit</translation>
    </message>
    <message>
        <source>O2回差</source>
        <translation>O2 hysteresis</translation>
    </message>
    <message>
        <source>O2校准</source>
        <translation>O2 calibration</translation>
    </message>
    <message>
        <source>O3校准</source>
        <translation>O3 calibration</translation>
    </message>
    <message>
        <source>ORP校准点一</source>
        <translation>ORP point 1</translation>
    </message>
    <message>
        <source>ORP校准点二</source>
        <translation>ORP point 2</translation>
    </message>
    <message>
        <source>PH值:</source>
        <translation>pH:</translation>
    </message>
    <message>
        <source>PH校准点一</source>
        <translation>pH point 1</translation>
    </message>
    <message>
        <source>PH校准点二</source>
        <translation>pH point 2</translation>
    </message>
    <message>
        <source>PM10校准</source>
        <translation>PM10 calibration</translation>
    </message>
    <message>
        <source>PM10系数A</source>
        <translation>PM10 coeff. A</translation>
    </message>
    <message>
        <source>PM10系数B</source>
        <translation>PM10 coeff. B</translation>
    </message>
    <message>
        <source>PM2.5与PM10显示位置</source>
        <translation>PM2.5/PM10 position</translation>
    </message>
    <message>
        <source>PM2.5校准</source>
        <translation>PM2.5 calibration</translation>
    </message>
    <message>
        <source>PM2.5系数A</source>
        <translation>PM2.5 coeff. A</translation>
    </message>
    <message>
        <source>PM2.5系数B</source>
        <translation>PM2.5 coeff. B</translation>
    </message>
    <message>
        <source>PM温湿度三合一</source>
        <translation>PM + T&amp;H</translation>
    </message>
    <message>
        <source>SF6上上限</source>
        <translation>SF6 high-high limit</translation>
    </message>
    <message>
        <source>SF6上限</source>
        <translation>SF6 high limit</translation>
    </message>
    <message>
        <source>SF6下下限</source>
        <translation>SF6 low-low limit</translation>
    </message>
    <message>
        <source>SF6下限</source>
        <translation>SF6 low limit</translation>
    </message>
    <message>
        <source>SF6回差</source>
        <translation>SF6 hysteresis</translation>
    </message>
    <message>
        <source>SF6校准</source>
        <translation>SF6 calibration</translation>
    </message>
    <message>
        <source>SO2上上限</source>
        <translation>SO2 high-high limit</translation>
    </message>
    <message>
        <source>SO2上限</source>
        <translation>SO2 high limit</translation>
    </message>
    <message>
        <source>SO2下下限</source>
        <translation>SO2 low-low limit</translation>
    </message>
    <message>
        <source>SO2下限</source>
        <translation>SO2 low limit</translation>
    </message>
    <message>
        <source>SO2回差</source>
        <translation>SO2 hysteresis</translation>
    </message>
    <message>
        <source>SO2校准</source>
        <translation>SO2 calibration</translation>
    </message>
    <message>
        <source>SOC下限</source>
        <translation>SOC low limit</translation>
    </message>
    <message>
        <source>SOC值</source>
        <translation>SOC</translation>
    </message>
    <message>
        <source>SOC超下限</source>
        <translation>SOC low</translation>
    </message>
    <message>
        <source>SOC超下限 </source>
        <translation>SOC low </translation>
    </message>
    <message>
        <source>TDS系数:</source>
        <translation>TDS coeff.:</translation>
    </message>
    <message>
        <source>TSP校准</source>
        <translation>TSP calibration</translation>
    </message>
    <message>
        <source>TSP系数A</source>
        <translation>TSP coeff. A</translation>
    </message>
    <message>
        <source>TSP系数B</source>
        <translation>TSP coeff. B</translation>
    </message>
    <message>
        <source>TVOC上上限</source>
        <translation>TVOC high-high limit</translation>
    </message>
    <message>
        <source>TVOC上限</source>
        <translation>TVOC high limit</translation>
    </message>
    <message>
        <source>TVOC下下限</source>
        <translation>TVOC low-low limit</translation>
    </message>
    <message>
        <source>TVOC下限</source>
        <translation>TVOC low limit</translation>
    </message>
    <message>
        <source>TVOC回差</source>
        <translation>TVOC hysteresis</translation>
    </message>
    <message>
        <source>TVOC校准</source>
        <translation>TVOC calibration</translation>
    </message>
    <message>
        <source>X轴位移</source>
        <translation>X displacement</translation>
    </message>
    <message>
        <source>X轴位移校准值A</source>
        <translation>X displ. cal. A</translation>
    </message>
    <message>
        <source>X轴位移校准值B</source>
        <translation>X displ. cal. B</translation>
    </message>
    <message>
        <source>X轴加速度</source>
        <translation>X acceleration</translation>
    </message>
    <message>
        <source>X轴加速度校准值A</source>
        <translation>X accel. cal. A</translation>
    </message>
    <message>
        <source>X轴加速度校准值B</source>
        <translation>X accel. cal. B</translation>
    </message>
    <message>
        <source>X轴速度</source>
        <translation>X velocity</translation>
    </message>
    <message>
        <source>X轴速度校准值A</source>
        <translation>X vel. cal. A</translation>
    </message>
    <message>
        <source>X轴速度校准值B</source>
        <translation>X vel. cal. B</translation>
    </message>
    <message>
        <source>Y=AX+B     量程(Y):</source>
        <translation>Y=AX+B     Range (Y):</translation>
    </message>
    <message>
        <source>Y轴位移</source>
        <translation>Y displacement</translation>
    </message>
    <message>
        <source>Y轴位移校准值A</source>
        <translation>Y displ. cal. A</translation>
    </message>
    <message>
        <source>Y轴位移校准值B</source>
        <translation>Y displ. cal. B</translation>
    </message>
    <message>
        <source>Y轴加速度</source>
        <translation>Y acceleration</translation>
    </message>
    <message>
        <source>Y轴加速度校准值A</source>
        <translation>Y accel. cal. A</translation>
    </message>
    <message>
        <source>Y轴加速度校准值B</source>
        <translation>Y accel. cal. B</translation>
    </message>
    <message>
        <source>Y轴速度</source>
        <translation>Y velocity</translation>
    </message>
    <message>
        <source>Y轴速度校准值A</source>
        <translation>Y vel. cal. A</translation>
    </message>
    <message>
        <source>Y轴速度校准值B</source>
        <translation>Y vel. cal. B</translation>
    </message>
    <message>
        <source>Z轴位移</source>
        <translation>Z displacement</translation>
    </message>
    <message>
        <source>Z轴位移校准值A</source>
        <translation>Z displ. cal. A</translation>
    </message>
    <message>
        <source>Z轴位移校准值B</source>
        <translation>Z displ. cal. B</translation>
    </message>
    <message>
        <source>Z轴加速度</source>
        <translation>Z acceleration</translation>
    </message>
    <message>
        <source>Z轴加速度校准值A</source>
        <translation>Z accel. cal. A</translation>
    </message>
    <message>
        <source>Z轴加速度校准值B</source>
        <translation>Z accel. cal. B</translation>
    </message>
    <message>
        <source>Z轴速度</source>
        <translation>Z velocity</translation>
    </message>
    <message>
        <source>Z轴速度校准值A</source>
        <translation>Z vel. cal. A</translation>
    </message>
    <message>
        <source>Z轴速度校准值B</source>
        <translation>Z vel. cal. B</translation>
    </message>
    <message>
        <source>Z轴零点校准</source>
        <translation>Z axis zero</translation>
    </message>
    <message>
        <source>float型低Word高Byte</source>
        <translation>Float swapped</translation>
    </message>
    <message>
        <source>float型大端</source>
        <translation>Float BE</translation>
    </message>
    <message>
        <source>float型小端</source>
        <translation>Float LE</translation>
    </message>
    <message>
        <source>一氧化碳温湿度一体</source>
        <translation>CO + T&amp;H</translation>
    </message>
    <message>
        <source>万年历/时间 温湿度</source>
        <translation>Calendar/clock T&amp;H</translation>
    </message>
    <message>
        <source>上小时降雨量</source>
        <translation>Rain last hour</translation>
    </message>
    <message>
        <source>上限关联继电器</source>
        <translation>High limit relay</translation>
    </message>
    <message>
        <source>下限关联继电器</source>
        <translation>Low limit relay</translation>
    </message>
    <message>
        <source>不关联继电器</source>
        <translation>No relay</translation>
    </message>
    <message>
        <source>不准确</source>
        <translation>readings will be wrong</translation>
    </message>
    <message>
        <source>不规则截面</source>
        <translation>Irregular</translation>
    </message>
    <message>
        <source>不进行测量</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>东东北风</source>
        <translation>ENE</translation>
    </message>
    <message>
        <source>东东南风</source>
        <translation>ESE</translation>
    </message>
    <message>
        <source>东北风</source>
        <translation>NE</translation>
    </message>
    <message>
        <source>东南风</source>
        <translation>SE</translation>
    </message>
    <message>
        <source>东风</source>
        <translation>E</translation>
    </message>
    <message>
        <source>串口未打开</source>
        <translation>Port not open</translation>
    </message>
    <message>
        <source>主机运行方案</source>
        <translation>Operating mode</translation>
    </message>
    <message>
        <source>主站模式</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>二氧化氮温湿度一体</source>
        <translation>NO2 + T&amp;H</translation>
    </message>
    <message>
        <source>二氧化硫温湿度一体</source>
        <translation>SO2 + T&amp;H</translation>
    </message>
    <message>
        <source>二氧化碳温湿度一体</source>
        <translation>CO2 + T&amp;H</translation>
    </message>
    <message>
        <source>从站地址</source>
        <translation>Slave address</translation>
    </message>
    <message>
        <source>从站模式</source>
        <translation>Slave</translation>
    </message>
    <message>
        <source>传感器安装高度</source>
        <translation>Sensor height</translation>
    </message>
    <message>
        <source>传感器类型</source>
        <translation>Sensor type</translation>
    </message>
    <message>
        <source>位移</source>
        <translation>Displacement</translation>
    </message>
    <message>
        <source>位移校准值A</source>
        <translation>Displacement cal. A</translation>
    </message>
    <message>
        <source>位移校准值B</source>
        <translation>Displacement cal. B</translation>
    </message>
    <message>
        <source>位移量</source>
        <translation>Displacement</translation>
    </message>
    <message>
        <source>低位偏置常数</source>
        <translation>Low offset constant</translation>
    </message>
    <message>
        <source>低水位切除</source>
        <translation>Low level cutoff</translation>
    </message>
    <message>
        <source>低流速切除</source>
        <translation>Low velocity cutoff</translation>
    </message>
    <message>
        <source>余氯</source>
        <translation>Residual chlorine</translation>
    </message>
    <message>
        <source>使能</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>倾斜测量</source>
        <translation>Tilt</translation>
    </message>
    <message>
        <source>倾斜角度</source>
        <translation>Tilt angle</translation>
    </message>
    <message>
        <source>偏差值</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>充电状态</source>
        <translation>Charging</translation>
    </message>
    <message>
        <source>充电电流上限</source>
        <translation>Charge I high limit</translation>
    </message>
    <message>
        <source>充电电流下限</source>
        <translation>Charge I low limit</translation>
    </message>
    <message>
        <source>充电电流超上限</source>
        <translation>Charge current high</translation>
    </message>
    <message>
        <source>充电电流超下限</source>
        <translation>Charge current low</translation>
    </message>
    <message>
        <source>光照度</source>
        <translation>Illuminance</translation>
    </message>
    <message>
        <source>光照校准</source>
        <translation>Light calibration</translation>
    </message>
    <message>
        <source>全部关联</source>
        <translation>All</translation>
    </message>
    <message>
        <source>六氟化硫氧气</source>
        <translation>SF6 + O2</translation>
    </message>
    <message>
        <source>六氟化硫氧气温湿度</source>
        <translation>SF6 + O2 + T&amp;H</translation>
    </message>
    <message>
        <source>六氟化硫温湿度一体</source>
        <translation>SF6 + T&amp;H</translation>
    </message>
    <message>
        <source>关联继电器</source>
        <translation>Relay</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>具体细节请查看说明书</source>
        <translation>See the manual for details</translation>
    </message>
    <message>
        <source>内阻</source>
        <translation>Resistance</translation>
    </message>
    <message>
        <source>内阻值</source>
        <translation>Resistance</translation>
    </message>
    <message>
        <source>内阻测量时间</source>
        <translation>Resistance time</translation>
    </message>
    <message>
        <source>内阻超上限</source>
        <translation>Resistance high</translation>
    </message>
    <message>
        <source>内阻超上限 </source>
        <translation>Resistance high </translation>
    </message>
    <message>
        <source>写入</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>写入失败</source>
        <translation>Write failed</translation>
    </message>
    <message>
        <source>写入失败!</source>
        <translation>Write failed!</translation>
    </message>
    <message>
        <source>写入成功</source>
        <translation>Written</translation>
    </message>
    <message>
        <source>冷媒</source>
        <translation>Refrigerant</translation>
    </message>
    <message>
        <source>冷媒上上限</source>
        <translation>Refrigerant high-high limit</translation>
    </message>
    <message>
        <source>冷媒上限</source>
        <translation>Refrigerant high limit</translation>
    </message>
    <message>
        <source>冷媒下下限</source>
        <translation>Refrigerant low-low limit</translation>
    </message>
    <message>
        <source>冷媒下限</source>
        <translation>Refrigerant low limit</translation>
    </message>
    <message>
        <source>冷媒回差</source>
        <translation>Refrigerant hysteresis</translation>
    </message>
    <message>
        <source>冷媒校准</source>
        <translation>Refrigerant calibration</translation>
    </message>
    <message>
        <source>冷媒温湿一体</source>
        <translation>Refrigerant + T&amp;H</translation>
    </message>
    <message>
        <source>净化器状态:</source>
        <translation>Purifier state:</translation>
    </message>
    <message>
        <source>净化器电流值:</source>
        <translation>Purifier current:</translation>
    </message>
    <message>
        <source>净化器电流校准值:</source>
        <translation>Purifier current cal.:</translation>
    </message>
    <message>
        <source>净化器电流门槛值:</source>
        <translation>Purifier current threshold:</translation>
    </message>
    <message>
        <source>分</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>分辨率</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>分辨率 %1</source>
        <translation>Resolution %1</translation>
    </message>
    <message>
        <source>切换温度传感器</source>
        <translation>Temp. sensor</translation>
    </message>
    <message>
        <source>初始温度</source>
        <translation>Initial temp.</translation>
    </message>
    <message>
        <source>初始频率</source>
        <translation>Initial frequency</translation>
    </message>
    <message>
        <source>功能码</source>
        <translation>Function code</translation>
    </message>
    <message>
        <source>加热温度上限</source>
        <translation>Heating high limit</translation>
    </message>
    <message>
        <source>加热温度下限</source>
        <translation>Heating low limit</translation>
    </message>
    <message>
        <source>加热温度回差</source>
        <translation>Heating hysteresis</translation>
    </message>
    <message>
        <source>加速度</source>
        <translation>Acceleration</translation>
    </message>
    <message>
        <source>加速度校准值A</source>
        <translation>Acceleration cal. A</translation>
    </message>
    <message>
        <source>加速度校准值B</source>
        <translation>Acceleration cal. B</translation>
    </message>
    <message>
        <source>北东北风</source>
        <translation>NNE</translation>
    </message>
    <message>
        <source>北西北风</source>
        <translation>NNW</translation>
    </message>
    <message>
        <source>北风</source>
        <translation>N</translation>
    </message>
    <message>
        <source>单PM</source>
        <translation>PM only</translation>
    </message>
    <message>
        <source>单TVOC</source>
        <translation>TVOC only</translation>
    </message>
    <message>
        <source>单一氧化碳浓度</source>
        <translation>CO only</translation>
    </message>
    <message>
        <source>单二氧化氮浓度</source>
        <translation>NO2 only</translation>
    </message>
    <message>
        <source>单二氧化硫浓度</source>
        <translation>SO2 only</translation>
    </message>
    <message>
        <source>单二氧化碳</source>
        <translation>CO2 only</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>单六氟化硫</source>
        <translation>SF6 only</translation>
    </message>
    <message>
        <source>单冷媒</source>
        <translation>Refrigerant only</translation>
    </message>
    <message>
        <source>单异味</source>
        <translation>Odor only</translation>
    </message>
    <message>
        <source>单氢气</source>
        <translation>H2 only</translation>
    </message>
    <message>
        <source>单氧气0-25%vol</source>
        <translation>O2 only 0-25%vol</translation>
    </message>
    <message>
        <source>单氨气 0-100ppm</source>
        <translation>NH3 only 0-100ppm</translation>
    </message>
    <message>
        <source>单氨气 0-500ppm</source>
        <translation>NH3 only 0-500ppm</translation>
    </message>
    <message>
        <source>单氨气 0-50ppm</source>
        <translation>NH3 only 0-50ppm</translation>
    </message>
    <message>
        <source>单烟雾</source>
        <translation>Smoke only</translation>
    </message>
    <message>
        <source>单甲烷</source>
        <translation>CH4 only</translation>
    </message>
    <message>
        <source>单甲醛</source>
        <translation>HCHO only</translation>
    </message>
    <message>
        <source>单硫化氢设备</source>
        <translation>H2S only</translation>
    </message>
    <message>
        <source>单磷化氢</source>
        <translation>PH3 only</translation>
    </message>
    <message>
        <source>单紫外线强度</source>
        <translation>UV only</translation>
    </message>
    <message>
        <source>单臭氧设备0-100ppm</source>
        <translation>O3 only 0-100ppm</translation>
    </message>
    <message>
        <source>单臭氧设备0-10ppm</source>
        <translation>O3 only 0-10ppm</translation>
    </message>
    <message>
        <source>单高浓度二氧化碳</source>
        <translation>High-range CO2 only</translation>
    </message>
    <message>
        <source>南东南风</source>
        <translation>SSE</translation>
    </message>
    <message>
        <source>南西南风</source>
        <translation>SSW</translation>
    </message>
    <message>
        <source>南风</source>
        <translation>S</translation>
    </message>
    <message>
        <source>压力</source>
        <translation>Pressure</translation>
    </message>
    <message>
        <source>压力值</source>
        <translation>Pressure</translation>
    </message>
    <message>
        <source>参数开始地址</source>
        <translation>First address</translation>
    </message>
    <message>
        <source>参数结束地址</source>
        <translation>Last address</translation>
    </message>
    <message>
        <source>参数输入错误!</source>
        <translation>Invalid value!</translation>
    </message>
    <message>
        <source>右岸</source>
        <translation>Right bank</translation>
    </message>
    <message>
        <source>叶绿素</source>
        <translation>Chlorophyll</translation>
    </message>
    <message>
        <source>叶绿素偏移值</source>
        <translation>Chlorophyll offset</translation>
    </message>
    <message>
        <source>叶绿素斜率</source>
        <translation>Chlorophyll slope</translation>
    </message>
    <message>
        <source>含水率</source>
        <translation>Moisture</translation>
    </message>
    <message>
        <source>含水率:</source>
        <translation>Moisture:</translation>
    </message>
    <message>
        <source>含水率校准值:</source>
        <translation>Moisture calibration:</translation>
    </message>
    <message>
        <source>启动清洁功能</source>
        <translation>Start cleaning</translation>
    </message>
    <message>
        <source>吸合</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>告警状态</source>
        <translation>Alarm state</translation>
    </message>
    <message>
        <source>噪声</source>
        <translation>Noise</translation>
    </message>
    <message>
        <source>噪声值</source>
        <translation>Noise</translation>
    </message>
    <message>
        <source>噪声校准</source>
        <translation>Noise calibration</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>圆管半径</source>
        <translation>Pipe radius</translation>
    </message>
    <message>
        <source>土壤PH氮磷钾</source>
        <translation>Soil pH NPK</translation>
    </message>
    <message>
        <source>土壤张力:</source>
        <translation>Soil tension:</translation>
    </message>
    <message>
        <source>土壤温度(℃)</source>
        <translation>Soil temp. (℃)</translation>
    </message>
    <message>
        <source>土壤温度水分PH</source>
        <translation>Soil temp moisture pH</translation>
    </message>
    <message>
        <source>土壤温度水分PH氮磷钾</source>
        <translation>Soil temp moisture pH NPK</translation>
    </message>
    <message>
        <source>土壤温度水分电导率PH</source>
        <translation>Soil temp moisture EC pH</translation>
    </message>
    <message>
        <source>土壤温度水分电导率PH氮磷钾</source>
        <translation>Soil temp moisture EC pH NPK</translation>
    </message>
    <message>
        <source>土壤湿度(%RH)</source>
        <translation>Soil moisture (%RH)</translation>
    </message>
    <message>
        <source>土壤热通量</source>
        <translation>Soil heat flux</translation>
    </message>
    <message>
        <source>土壤电导率PH</source>
        <translation>Soil EC pH</translation>
    </message>
    <message>
        <source>土壤电导率PH氮磷钾</source>
        <translation>Soil EC pH NPK</translation>
    </message>
    <message>
        <source>土壤类型</source>
        <translation>Soil type</translation>
    </message>
    <message>
        <source>在线</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>在线状态</source>
        <translation>Online state</translation>
    </message>
    <message>
        <source>坐标%1</source>
        <translation>Point %1</translation>
    </message>
    <message>
        <source>垂直安装</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>基准值</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>大气压</source>
        <translation>Air pressure</translation>
    </message>
    <message>
        <source>大气压力</source>
        <translation>Air pressure</translation>
    </message>
    <message>
        <source>太阳总辐射</source>
        <translation>Solar radiation</translation>
    </message>
    <message>
        <source>安装方式</source>
        <translation>Mounting</translation>
    </message>
    <message>
        <source>实时</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>容错次数</source>
        <translation>Retries</translation>
    </message>
    <message>
        <source>寄存器%1：</source>
        <translation>Register %1:</translation>
    </message>
    <message>
        <source>寄存器地址(HEX)</source>
        <translation>Register (hex)</translation>
    </message>
    <message>
        <source>寄存器长度</source>
        <translation>Register count</translation>
    </message>
    <message>
        <source>对应选择 否则会造成测量结果</source>
        <translation>Choose the matching type, or the</translation>
    </message>
    <message>
        <source>小数点位数</source>
        <translation>Decimals</translation>
    </message>
    <message>
        <source>小时降雨量</source>
        <translation>Rain this hour</translation>
    </message>
    <message>
        <source>工作模式</source>
        <translation>Work mode</translation>
    </message>
    <message>
        <source>左岸</source>
        <translation>Left bank</translation>
    </message>
    <message>
        <source>已进入工作模式</source>
        <translation>Working mode started</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>延时报警(s)</source>
        <translation>Alarm delay (s)</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>On</translation>
    </message>
    <message>
        <source>开始地址</source>
        <translation>First address</translation>
    </message>
    <message>
        <source>开始记录时间</source>
        <translation>Recording since</translation>
    </message>
    <message>
        <source>开始读取</source>
        <translation>Start reading</translation>
    </message>
    <message>
        <source>异味</source>
        <translation>Odor</translation>
    </message>
    <message>
        <source>异味校准</source>
        <translation>Odor calibration</translation>
    </message>
    <message>
        <source>异味温湿度一体</source>
        <translation>Odor + T&amp;H</translation>
    </message>
    <message>
        <source>当前噪声</source>
        <translation>Noise</translation>
    </message>
    <message>
        <source>当前报警复归延时</source>
        <translation>Alarm reset delay</translation>
    </message>
    <message>
        <source>当前水面高度</source>
        <translation>Water level</translation>
    </message>
    <message>
        <source>当前能见度</source>
        <translation>Visibility</translation>
    </message>
    <message>
        <source>当天降雨量</source>
        <translation>Rain today</translation>
    </message>
    <message>
        <source>当输出值 X=</source>
        <translation>When output X=</translation>
    </message>
    <message>
        <source>当输出值 Y=</source>
        <translation>When output Y=</translation>
    </message>
    <message>
        <source>总降雨量</source>
        <translation>Rain total</translation>
    </message>
    <message>
        <source>恢复出厂</source>
        <translation>Factory reset</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Factory reset</translation>
    </message>
    <message>
        <source>悬浮物偏移值</source>
        <translation>SS offset</translation>
    </message>
    <message>
        <source>悬浮物斜率</source>
        <translation>SS slope</translation>
    </message>
    <message>
        <source>悬浮物浓度</source>
        <translation>Suspended solids</translation>
    </message>
    <message>
        <source>截面形状</source>
        <translation>Section shape</translation>
    </message>
    <message>
        <source>手动模式</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>手动测量</source>
        <translation>Measure now</translation>
    </message>
    <message>
        <source>手动测量关闭</source>
        <translation>Manual measuring off</translation>
    </message>
    <message>
        <source>手动测量开启</source>
        <translation>Manual measuring on</translation>
    </message>
    <message>
        <source>手动问询</source>
        <translation>Poll now</translation>
    </message>
    <message>
        <source>报警上限</source>
        <translation>Alarm high limit</translation>
    </message>
    <message>
        <source>报警下限</source>
        <translation>Alarm low limit</translation>
    </message>
    <message>
        <source>报警延时(s)</source>
        <translation>Alarm delay (s)</translation>
    </message>
    <message>
        <source>接收与发送数据不一致</source>
        <translation>Reply differs from what was sent</translation>
    </message>
    <message>
        <source>控制回差</source>
        <translation>Hysteresis</translation>
    </message>
    <message>
        <source>放点电流上限</source>
        <translation>Discharge I high limit</translation>
    </message>
    <message>
        <source>放电状态</source>
        <translation>Discharging</translation>
    </message>
    <message>
        <source>放电电流超上限</source>
        <translation>Discharge current high</translation>
    </message>
    <message>
        <source>数据类型</source>
        <translation>Data type</translation>
    </message>
    <message>
        <source>断开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>无关联</source>
        <translation>None</translation>
    </message>
    <message>
        <source>无水</source>
        <translation>Dry</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>时</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>时间校准</source>
        <translation>Time sync</translation>
    </message>
    <message>
        <source>时，</source>
        <translation>then</translation>
    </message>
    <message>
        <source>星期一</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>星期三</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>星期二</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>星期五</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>星期六</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>星期四</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>星期日</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>昨日降雨量</source>
        <translation>Rain yesterday</translation>
    </message>
    <message>
        <source>普通型0-10V</source>
        <translation>Standard 0-10V</translation>
    </message>
    <message>
        <source>普通型0-5V</source>
        <translation>Standard 0-5V</translation>
    </message>
    <message>
        <source>普通型4-20mA</source>
        <translation>Standard 4-20mA</translation>
    </message>
    <message>
        <source>普通精度</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>最大水位</source>
        <translation>Max. level</translation>
    </message>
    <message>
        <source>最大流速</source>
        <translation>Max. velocity</translation>
    </message>
    <message>
        <source>最大液位</source>
        <translation>Max. level</translation>
    </message>
    <message>
        <source>最大风速</source>
        <translation>Max. wind speed</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>有水</source>
        <translation>Wet</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>标准数值:</source>
        <translation>Standard value:</translation>
    </message>
    <message>
        <source>标准溶液校准第一点</source>
        <translation>Solution point 1</translation>
    </message>
    <message>
        <source>标准溶液校准第二点</source>
        <translation>Solution point 2</translation>
    </message>
    <message>
        <source>标定压力系数K1</source>
        <translation>Pressure factor K1</translation>
    </message>
    <message>
        <source>标定拉力系数K1</source>
        <translation>Tension factor K1</translation>
    </message>
    <message>
        <source>校准</source>
        <translation>Calibrate</translation>
    </message>
    <message>
        <source>校准一</source>
        <translation>Calibration 1</translation>
    </message>
    <message>
        <source>校准二</source>
        <translation>Calibration 2</translation>
    </message>
    <message>
        <source>校准值</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>校准满量程</source>
        <translation>Calibrate full scale</translation>
    </message>
    <message>
        <source>校准零点</source>
        <translation>Calibrate zero</translation>
    </message>
    <message>
        <source>校时</source>
        <translation>Sync time</translation>
    </message>
    <message>
        <source>校时失败</source>
        <translation>Time sync failed</translation>
    </message>
    <message>
        <source>校时成功</source>
        <translation>Time synced</translation>
    </message>
    <message>
        <source>根据X求Y</source>
        <translation>Y from X</translation>
    </message>
    <message>
        <source>根据Y求X</source>
        <translation>X from Y</translation>
    </message>
    <message>
        <source>梯形</source>
        <translation>Trapezoid</translation>
    </message>
    <message>
        <source>梯形宽度</source>
        <translation>Trapezoid width</translation>
    </message>
    <message>
        <source>梯形角度a1</source>
        <translation>Trapezoid angle a1</translation>
    </message>
    <message>
        <source>梯形角度a2</source>
        <translation>Trapezoid angle a2</translation>
    </message>
    <message>
        <source>模拟量信号输出值(x):</source>
        <translation>Analog output (x):</translation>
    </message>
    <message>
        <source>模拟量类型</source>
        <translation>Analog type</translation>
    </message>
    <message>
        <source>模拟量设置量程换算计算</source>
        <translation>Analog range conversion</translation>
    </message>
    <message>
        <source>正常</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>正累计</source>
        <translation>Total flow</translation>
    </message>
    <message>
        <source>气体上上限</source>
        <translation>High-high</translation>
    </message>
    <message>
        <source>气体上限</source>
        <translation>High</translation>
    </message>
    <message>
        <source>气体下下限</source>
        <translation>Low-low</translation>
    </message>
    <message>
        <source>气体下限</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>气压</source>
        <translation>Pressure</translation>
    </message>
    <message>
        <source>气压校准</source>
        <translation>Pressure calibration</translation>
    </message>
    <message>
        <source>氢气</source>
        <translation>H2</translation>
    </message>
    <message>
        <source>氢气上上限</source>
        <translation>H2 high-high limit</translation>
    </message>
    <message>
        <source>氢气上限</source>
        <translation>H2 high limit</translation>
    </message>
    <message>
        <source>氢气下下限</source>
        <translation>H2 low-low limit</translation>
    </message>
    <message>
        <source>氢气下限</source>
        <translation>H2 low limit</translation>
    </message>
    <message>
        <source>氢气回差</source>
        <translation>H2 hysteresis</translation>
    </message>
    <message>
        <source>氢气校准</source>
        <translation>H2 calibration</translation>
    </message>
    <message>
        <source>氢气温湿度一体</source>
        <translation>H2 + T&amp;H</translation>
    </message>
    <message>
        <source>氧气温湿度一体0-25%vol</source>
        <translation>O2 + T&amp;H 0-25%vol</translation>
    </message>
    <message>
        <source>氨气温湿度 0-100ppm</source>
        <translation>NH3 + T&amp;H 0-100ppm</translation>
    </message>
    <message>
        <source>氨气温湿度 0-500ppm</source>
        <translation>NH3 + T&amp;H 0-500ppm</translation>
    </message>
    <message>
        <source>氨气温湿度 0-50ppm</source>
        <translation>NH3 + T&amp;H 0-50ppm</translation>
    </message>
    <message>
        <source>氨氮</source>
        <translation>Ammonia N</translation>
    </message>
    <message>
        <source>氮</source>
        <translation>Nitrogen</translation>
    </message>
    <message>
        <source>氯离子 3500量程</source>
        <translation>Cl 3500 range</translation>
    </message>
    <message>
        <source>水位</source>
        <translation>Water level</translation>
    </message>
    <message>
        <source>水位上限</source>
        <translation>Level high limit</translation>
    </message>
    <message>
        <source>水位下限</source>
        <translation>Level low limit</translation>
    </message>
    <message>
        <source>水位值</source>
        <translation>Water level</translation>
    </message>
    <message>
        <source>水位测量间隔(s)</source>
        <translation>Level interval (s)</translation>
    </message>
    <message>
        <source>水位滤波次数</source>
        <translation>Level filter count</translation>
    </message>
    <message>
        <source>水位系数A</source>
        <translation>Level coeff. A</translation>
    </message>
    <message>
        <source>水位系数B</source>
        <translation>Level coeff. B</translation>
    </message>
    <message>
        <source>水势</source>
        <translation>Water potential</translation>
    </message>
    <message>
        <source>水势系数A</source>
        <translation>Potential coeff. A</translation>
    </message>
    <message>
        <source>水势系数B</source>
        <translation>Potential coeff. B</translation>
    </message>
    <message>
        <source>水尺节数</source>
        <translation>Gauge sections</translation>
    </message>
    <message>
        <source>水尺长度</source>
        <translation>Gauge length</translation>
    </message>
    <message>
        <source>水平安装</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>水底</source>
        <translation>Bed</translation>
    </message>
    <message>
        <source>水浸状态</source>
        <translation>Water state</translation>
    </message>
    <message>
        <source>水深测量</source>
        <translation>Water depth</translation>
    </message>
    <message>
        <source>水温</source>
        <translation>Water temp.</translation>
    </message>
    <message>
        <source>水量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>油烟:</source>
        <translation>Fumes:</translation>
    </message>
    <message>
        <source>油烟值</source>
        <translation>Fumes</translation>
    </message>
    <message>
        <source>油烟系数A</source>
        <translation>Fumes coeff. A</translation>
    </message>
    <message>
        <source>油烟系数B</source>
        <translation>Fumes coeff. B</translation>
    </message>
    <message>
        <source>注意：</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>流速</source>
        <translation>Velocity</translation>
    </message>
    <message>
        <source>流速测量间隔(s)</source>
        <translation>Velocity interval (s)</translation>
    </message>
    <message>
        <source>流速滤波次数</source>
        <translation>Velocity filter count</translation>
    </message>
    <message>
        <source>流速系数A</source>
        <translation>Velocity coeff. A</translation>
    </message>
    <message>
        <source>流量</source>
        <translation>Flow</translation>
    </message>
    <message>
        <source>浊度</source>
        <translation>Turbidity</translation>
    </message>
    <message>
        <source>浊度偏移值</source>
        <translation>Turbidity offset</translation>
    </message>
    <message>
        <source>浊度斜率</source>
        <translation>Turbidity slope</translation>
    </message>
    <message>
        <source>测量时间</source>
        <translation>Measured at</translation>
    </message>
    <message>
        <source>测量电阻使能</source>
        <translation>Resistance measuring</translation>
    </message>
    <message>
        <source>测量输出值</source>
        <translation>Output value</translation>
    </message>
    <message>
        <source>测量间隔</source>
        <translation>Measuring interval</translation>
    </message>
    <message>
        <source>测量频率值</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>浮充状态</source>
        <translation>Float charging</translation>
    </message>
    <message>
        <source>浮充电流</source>
        <translation>Float current</translation>
    </message>
    <message>
        <source>浮充电流上限</source>
        <translation>Float I high limit</translation>
    </message>
    <message>
        <source>浮充电流告警状态</source>
        <translation>Float I alarm</translation>
    </message>
    <message>
        <source>浮充电流在线状态</source>
        <translation>Float I online</translation>
    </message>
    <message>
        <source>浮充电流超上限</source>
        <translation>Float current high</translation>
    </message>
    <message>
        <source>浮充电流超下限</source>
        <translation>Float current low</translation>
    </message>
    <message>
        <source>浮充电流问询时间</source>
        <translation>Float I poll time</translation>
    </message>
    <message>
        <source>液位</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>液位值</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>液位比值</source>
        <translation>Level ratio</translation>
    </message>
    <message>
        <source>液位高</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>淤泥高度</source>
        <translation>Silt height</translation>
    </message>
    <message>
        <source>清晰间隔</source>
        <translation>Cleaning interval</translation>
    </message>
    <message>
        <source>清洗圈数</source>
        <translation>Cleaning turns</translation>
    </message>
    <message>
        <source>清除水量</source>
        <translation>Clear volume</translation>
    </message>
    <message>
        <source>清零操作</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>渠面尺寸1(AC)</source>
        <translation>Channel size 1 (AC)</translation>
    </message>
    <message>
        <source>渠面尺寸2(AE)</source>
        <translation>Channel size 2 (AE)</translation>
    </message>
    <message>
        <source>渠面尺寸3(CD)</source>
        <translation>Channel size 3 (CD)</translation>
    </message>
    <message>
        <source>渠面类型</source>
        <translation>Channel type</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>温度上限</source>
        <translation>Temp. high limit</translation>
    </message>
    <message>
        <source>温度下限</source>
        <translation>Temp. low limit</translation>
    </message>
    <message>
        <source>温度修正系数</source>
        <translation>Temp. correction</translation>
    </message>
    <message>
        <source>温度值</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>温度值:</source>
        <translation>Temperature:</translation>
    </message>
    <message>
        <source>温度偏差</source>
        <translation>Temp. offset</translation>
    </message>
    <message>
        <source>温度偏差值</source>
        <translation>Temp. offset</translation>
    </message>
    <message>
        <source>温度偏移值</source>
        <translation>Temp. offset</translation>
    </message>
    <message>
        <source>温度回差</source>
        <translation>Temp. hysteresis</translation>
    </message>
    <message>
        <source>温度校准</source>
        <translation>Temp. calibration</translation>
    </message>
    <message>
        <source>温度校准值</source>
        <translation>Temp. calibration</translation>
    </message>
    <message>
        <source>温度校准值:</source>
        <translation>Temp. calibration:</translation>
    </message>
    <message>
        <source>温度补偿系数</source>
        <translation>Temp. compensation</translation>
    </message>
    <message>
        <source>温度超上限</source>
        <translation>Temp. high</translation>
    </message>
    <message>
        <source>温度超上限 </source>
        <translation>Temp. high </translation>
    </message>
    <message>
        <source>温度超下限</source>
        <translation>Temp. low</translation>
    </message>
    <message>
        <source>温度超下限 </source>
        <translation>Temp. low </translation>
    </message>
    <message>
        <source>温湿度</source>
        <translation>Temp &amp; humidity</translation>
    </message>
    <message>
        <source>湿度</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>湿度上限</source>
        <translation>Humidity high limit</translation>
    </message>
    <message>
        <source>湿度下限</source>
        <translation>Humidity low limit</translation>
    </message>
    <message>
        <source>湿度值</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>湿度偏差</source>
        <translation>Humidity offset</translation>
    </message>
    <message>
        <source>湿度回差</source>
        <translation>Humidity hysteresis</translation>
    </message>
    <message>
        <source>湿度校准</source>
        <translation>Humidity calibration</translation>
    </message>
    <message>
        <source>湿度校准值</source>
        <translation>Humidity calibration</translation>
    </message>
    <message>
        <source>溶解氧</source>
        <translation>Dissolved oxygen</translation>
    </message>
    <message>
        <source>满量程校准</source>
        <translation>Full-scale cal.</translation>
    </message>
    <message>
        <source>灵敏度</source>
        <translation>Sensitivity</translation>
    </message>
    <message>
        <source>烟雾</source>
        <translation>Smoke</translation>
    </message>
    <message>
        <source>烟雾校准</source>
        <translation>Smoke calibration</translation>
    </message>
    <message>
        <source>烟雾温湿度一体</source>
        <translation>Smoke + T&amp;H</translation>
    </message>
    <message>
        <source>版本号</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>物理计算值</source>
        <translation>Physical value</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>环境温度</source>
        <translation>Ambient temp.</translation>
    </message>
    <message>
        <source>环境温度上限</source>
        <translation>Ambient temp. high limit</translation>
    </message>
    <message>
        <source>环境温度下限</source>
        <translation>Ambient temp. low limit</translation>
    </message>
    <message>
        <source>甲烷</source>
        <translation>CH4</translation>
    </message>
    <message>
        <source>甲烷上上限</source>
        <translation>CH4 high-high limit</translation>
    </message>
    <message>
        <source>甲烷上限</source>
        <translation>CH4 high limit</translation>
    </message>
    <message>
        <source>甲烷下下限</source>
        <translation>CH4 low-low limit</translation>
    </message>
    <message>
        <source>甲烷下限</source>
        <translation>CH4 low limit</translation>
    </message>
    <message>
        <source>甲烷回差</source>
        <translation>CH4 hysteresis</translation>
    </message>
    <message>
        <source>甲烷校准</source>
        <translation>CH4 calibration</translation>
    </message>
    <message>
        <source>甲烷温湿度一体</source>
        <translation>CH4 + T&amp;H</translation>
    </message>
    <message>
        <source>甲醛</source>
        <translation>HCHO</translation>
    </message>
    <message>
        <source>甲醛上上限</source>
        <translation>HCHO high-high limit</translation>
    </message>
    <message>
        <source>甲醛上限</source>
        <translation>HCHO high limit</translation>
    </message>
    <message>
        <source>甲醛下下限</source>
        <translation>HCHO low-low limit</translation>
    </message>
    <message>
        <source>甲醛下限</source>
        <translation>HCHO low limit</translation>
    </message>
    <message>
        <source>甲醛回差</source>
        <translation>HCHO hysteresis</translation>
    </message>
    <message>
        <source>甲醛校准</source>
        <translation>HCHO calibration</translation>
    </message>
    <message>
        <source>甲醛温湿度一体</source>
        <translation>HCHO + T&amp;H</translation>
    </message>
    <message>
        <source>电压</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>电压上限</source>
        <translation>Voltage high limit</translation>
    </message>
    <message>
        <source>电压下限</source>
        <translation>Voltage low limit</translation>
    </message>
    <message>
        <source>电压值</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>电压型</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>电压超上限</source>
        <translation>Voltage high</translation>
    </message>
    <message>
        <source>电压超上限 </source>
        <translation>Voltage high </translation>
    </message>
    <message>
        <source>电压超下限</source>
        <translation>Voltage low</translation>
    </message>
    <message>
        <source>电压超下限 </source>
        <translation>Voltage low </translation>
    </message>
    <message>
        <source>电容值</source>
        <translation>Capacitance</translation>
    </message>
    <message>
        <source>电导温度系数:</source>
        <translation>EC temp. coeff.:</translation>
    </message>
    <message>
        <source>电导率</source>
        <translation>Conductivity</translation>
    </message>
    <message>
        <source>电导率:</source>
        <translation>Conductivity:</translation>
    </message>
    <message>
        <source>电导率偏差值</source>
        <translation>EC offset</translation>
    </message>
    <message>
        <source>电导率校准值:</source>
        <translation>EC calibration:</translation>
    </message>
    <message>
        <source>电导率温度补偿系数</source>
        <translation>EC temp. compensation</translation>
    </message>
    <message>
        <source>电导率溶液校准</source>
        <translation>EC solution cal.</translation>
    </message>
    <message>
        <source>电池状态</source>
        <translation>Battery state</translation>
    </message>
    <message>
        <source>电流型</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>电阻上限</source>
        <translation>Resistance high limit</translation>
    </message>
    <message>
        <source>百Lux</source>
        <translation>100 lux</translation>
    </message>
    <message>
        <source>百叶盒</source>
        <translation>Shelter box</translation>
    </message>
    <message>
        <source>盐度</source>
        <translation>Salinity</translation>
    </message>
    <message>
        <source>盐度:</source>
        <translation>Salinity:</translation>
    </message>
    <message>
        <source>盐度系数:</source>
        <translation>Salinity coeff.:</translation>
    </message>
    <message>
        <source>瞬时降雨量</source>
        <translation>Rain now</translation>
    </message>
    <message>
        <source>瞬时风速</source>
        <translation>Wind speed</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>矩形宽度</source>
        <translation>Rectangle width</translation>
    </message>
    <message>
        <source>硫化氢温湿度一体</source>
        <translation>H2S + T&amp;H</translation>
    </message>
    <message>
        <source>确定要对地址 %1 的设备执行“ORP校准点一”吗？</source>
        <translation>Run “ORP point 1” on the device at address %1?</translation>
    </message>
    <message>
        <source>确定要对地址 %1 的设备执行“ORP校准点二”吗？</source>
        <translation>Run “ORP point 2” on the device at address %1?</translation>
    </message>
    <message>
        <source>确定要对地址 %1 的设备执行“PH校准点一”吗？</source>
        <translation>Run “pH point 1” on the device at address %1?</translation>
    </message>
    <message>
        <source>确定要对地址 %1 的设备执行“PH校准点二”吗？</source>
        <translation>Run “pH point 2” on the device at address %1?</translation>
    </message>
    <message>
        <source>确定要对地址 %1 的设备执行“恢复出厂”吗？</source>
        <translation>Run “Factory reset” on the device at address %1?</translation>
    </message>
    <message>
        <source>确定要对地址 %1 的设备执行“恢复出厂设置”吗？</source>
        <translation>Run “Factory reset” on the device at address %1?</translation>
    </message>
    <message>
        <source>确定要对地址 %1 的设备执行“标准溶液校准第一点”吗？</source>
        <translation>Run “Solution point 1” on the device at address %1?</translation>
    </message>
    <message>
        <source>确定要对地址 %1 的设备执行“标准溶液校准第二点”吗？</source>
        <translation>Run “Solution point 2” on the device at address %1?</translation>
    </message>
    <message>
        <source>确定要对地址 %1 的设备执行“校准一”吗？</source>
        <translation>Run “Calibration 1” on the device at address %1?</translation>
    </message>
    <message>
        <source>确定要对地址 %1 的设备执行“校准二”吗？</source>
        <translation>Run “Calibration 2” on the device at address %1?</translation>
    </message>
    <message>
        <source>确定要对地址 %1 的设备执行“校准满量程”吗？</source>
        <translation>Run “Calibrate full scale” on the device at address %1?</translation>
    </message>
    <message>
        <source>确定要对地址 %1 的设备执行“校准零点”吗？</source>
        <translation>Run “Calibrate zero” on the device at address %1?</translation>
    </message>
    <message>
        <source>确定要对地址 %1 的设备执行“清除水量”吗？</source>
        <translation>Run “Clear volume” on the device at address %1?</translation>
    </message>
    <message>
        <source>确定要对地址 %1 的设备执行“清零操作”吗？</source>
        <translation>Run “Clear” on the device at address %1?</translation>
    </message>
    <message>
        <source>确定要对地址 %1 的设备执行“满量程校准”吗？</source>
        <translation>Run “Full-scale cal.” on the device at address %1?</translation>
    </message>
    <message>
        <source>确定要对地址 %1 的设备执行“电导率溶液校准”吗？</source>
        <translation>Run “EC solution cal.” on the device at address %1?</translation>
    </message>
    <message>
        <source>确定要对地址 %1 的设备执行“调零”吗？</source>
        <translation>Run “Zero” on the device at address %1?</translation>
    </message>
    <message>
        <source>确定要对地址 %1 的设备执行“雨量清零”吗？</source>
        <translation>Run “Clear rainfall” on the device at address %1?</translation>
    </message>
    <message>
        <source>确定要对地址 %1 的设备执行“零点校准”吗？</source>
        <translation>Run “Zero calibration” on the device at address %1?</translation>
    </message>
    <message>
        <source>磷</source>
        <translation>Phosphorus</translation>
    </message>
    <message>
        <source>磷化氢</source>
        <translation>PH3</translation>
    </message>
    <message>
        <source>磷化氢上上限</source>
        <translation>PH3 high-high limit</translation>
    </message>
    <message>
        <source>磷化氢上限</source>
        <translation>PH3 high limit</translation>
    </message>
    <message>
        <source>磷化氢下下限</source>
        <translation>PH3 low-low limit</translation>
    </message>
    <message>
        <source>磷化氢下限</source>
        <translation>PH3 low limit</translation>
    </message>
    <message>
        <source>磷化氢回差</source>
        <translation>PH3 hysteresis</translation>
    </message>
    <message>
        <source>磷化氢校准</source>
        <translation>PH3 calibration</translation>
    </message>
    <message>
        <source>磷化氢温湿度一体</source>
        <translation>PH3 + T&amp;H</translation>
    </message>
    <message>
        <source>离子浓度</source>
        <translation>Ion concentration</translation>
    </message>
    <message>
        <source>离线</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>Second</translation>
    </message>
    <message>
        <source>秒流量</source>
        <translation>Flow rate</translation>
    </message>
    <message>
        <source>积雪深度</source>
        <translation>Snow depth</translation>
    </message>
    <message>
        <source>空高</source>
        <translation>Air gap</translation>
    </message>
    <message>
        <source>空高测量</source>
        <translation>Air gap</translation>
    </message>
    <message>
        <source>第一层</source>
        <translation>Layer 1</translation>
    </message>
    <message>
        <source>第一路</source>
        <translation>Ch 1</translation>
    </message>
    <message>
        <source>第一路AD值:</source>
        <translation>Ch 1 AD:</translation>
    </message>
    <message>
        <source>第一路模拟量值:</source>
        <translation>Ch 1 analog:</translation>
    </message>
    <message>
        <source>第一路输入类型:</source>
        <translation>Ch 1 input:</translation>
    </message>
    <message>
        <source>第一路输出类型:</source>
        <translation>Ch 1 output:</translation>
    </message>
    <message>
        <source>第一路采集AD:</source>
        <translation>Ch 1 AD:</translation>
    </message>
    <message>
        <source>第七层</source>
        <translation>Layer 7</translation>
    </message>
    <message>
        <source>第七路</source>
        <translation>Ch 7</translation>
    </message>
    <message>
        <source>第七路AD值:</source>
        <translation>Ch 7 AD:</translation>
    </message>
    <message>
        <source>第七路模拟量值:</source>
        <translation>Ch 7 analog:</translation>
    </message>
    <message>
        <source>第七路输入类型:</source>
        <translation>Ch 7 input:</translation>
    </message>
    <message>
        <source>第三层</source>
        <translation>Layer 3</translation>
    </message>
    <message>
        <source>第三路</source>
        <translation>Ch 3</translation>
    </message>
    <message>
        <source>第三路AD值:</source>
        <translation>Ch 3 AD:</translation>
    </message>
    <message>
        <source>第三路模拟量值:</source>
        <translation>Ch 3 analog:</translation>
    </message>
    <message>
        <source>第三路输入类型:</source>
        <translation>Ch 3 input:</translation>
    </message>
    <message>
        <source>第三路输出类型:</source>
        <translation>Ch 3 output:</translation>
    </message>
    <message>
        <source>第三路采集AD:</source>
        <translation>Ch 3 AD:</translation>
    </message>
    <message>
        <source>第九层</source>
        <translation>Layer 9</translation>
    </message>
    <message>
        <source>第二层</source>
        <translation>Layer 2</translation>
    </message>
    <message>
        <source>第二路</source>
        <translation>Ch 2</translation>
    </message>
    <message>
        <source>第二路AD值:</source>
        <translation>Ch 2 AD:</translation>
    </message>
    <message>
        <source>第二路模拟量值:</source>
        <translation>Ch 2 analog:</translation>
    </message>
    <message>
        <source>第二路输入类型:</source>
        <translation>Ch 2 input:</translation>
    </message>
    <message>
        <source>第二路输出类型:</source>
        <translation>Ch 2 output:</translation>
    </message>
    <message>
        <source>第二路采集AD:</source>
        <translation>Ch 2 AD:</translation>
    </message>
    <message>
        <source>第五层</source>
        <translation>Layer 5</translation>
    </message>
    <message>
        <source>第五路</source>
        <translation>Ch 5</translation>
    </message>
    <message>
        <source>第五路AD值:</source>
        <translation>Ch 5 AD:</translation>
    </message>
    <message>
        <source>第五路模拟量值:</source>
        <translation>Ch 5 analog:</translation>
    </message>
    <message>
        <source>第五路输入类型:</source>
        <translation>Ch 5 input:</translation>
    </message>
    <message>
        <source>第八层</source>
        <translation>Layer 8</translation>
    </message>
    <message>
        <source>第八路</source>
        <translation>Ch 8</translation>
    </message>
    <message>
        <source>第八路AD值:</source>
        <translation>Ch 8 AD:</translation>
    </message>
    <message>
        <source>第八路模拟量值:</source>
        <translation>Ch 8 analog:</translation>
    </message>
    <message>
        <source>第八路输入类型:</source>
        <translation>Ch 8 input:</translation>
    </message>
    <message>
        <source>第六层</source>
        <translation>Layer 6</translation>
    </message>
    <message>
        <source>第六路</source>
        <translation>Ch 6</translation>
    </message>
    <message>
        <source>第六路AD值:</source>
        <translation>Ch 6 AD:</translation>
    </message>
    <message>
        <source>第六路模拟量值:</source>
        <translation>Ch 6 analog:</translation>
    </message>
    <message>
        <source>第六路输入类型:</source>
        <translation>Ch 6 input:</translation>
    </message>
    <message>
        <source>第十一层</source>
        <translation>Layer 11</translation>
    </message>
    <message>
        <source>第十三层</source>
        <translation>Layer 13</translation>
    </message>
    <message>
        <source>第十二层</source>
        <translation>Layer 12</translation>
    </message>
    <message>
        <source>第十五层</source>
        <translation>Layer 15</translation>
    </message>
    <message>
        <source>第十四层</source>
        <translation>Layer 14</translation>
    </message>
    <message>
        <source>第十层</source>
        <translation>Layer 10</translation>
    </message>
    <message>
        <source>第四层</source>
        <translation>Layer 4</translation>
    </message>
    <message>
        <source>第四路</source>
        <translation>Ch 4</translation>
    </message>
    <message>
        <source>第四路AD值:</source>
        <translation>Ch 4 AD:</translation>
    </message>
    <message>
        <source>第四路模拟量值:</source>
        <translation>Ch 4 analog:</translation>
    </message>
    <message>
        <source>第四路输入类型:</source>
        <translation>Ch 4 input:</translation>
    </message>
    <message>
        <source>第四路输出类型:</source>
        <translation>Ch 4 output:</translation>
    </message>
    <message>
        <source>第四路采集AD:</source>
        <translation>Ch 4 AD:</translation>
    </message>
    <message>
        <source>管道截面积</source>
        <translation>Duct cross-section</translation>
    </message>
    <message>
        <source>系数A</source>
        <translation>Coeff. A</translation>
    </message>
    <message>
        <source>系数A:</source>
        <translation>Coeff. A:</translation>
    </message>
    <message>
        <source>系数B</source>
        <translation>Coeff. B</translation>
    </message>
    <message>
        <source>系数B:</source>
        <translation>Coeff. B:</translation>
    </message>
    <message>
        <source>系数值</source>
        <translation>Coefficient</translation>
    </message>
    <message>
        <source>紫外线强度</source>
        <translation>UV intensity</translation>
    </message>
    <message>
        <source>紫外线指数</source>
        <translation>UV index</translation>
    </message>
    <message>
        <source>紫外线温湿度一体</source>
        <translation>UV + T&amp;H</translation>
    </message>
    <message>
        <source>级</source>
        <translation>Bft</translation>
    </message>
    <message>
        <source>组电压</source>
        <translation>String voltage</translation>
    </message>
    <message>
        <source>组电压上限</source>
        <translation>String V high limit</translation>
    </message>
    <message>
        <source>组电压下限</source>
        <translation>String V low limit</translation>
    </message>
    <message>
        <source>组电压告警状态</source>
        <translation>String V alarm</translation>
    </message>
    <message>
        <source>组电压在线状态</source>
        <translation>String V online</translation>
    </message>
    <message>
        <source>组电压超上限</source>
        <translation>String voltage high</translation>
    </message>
    <message>
        <source>组电压超下限</source>
        <translation>String voltage low</translation>
    </message>
    <message>
        <source>组电压问询时间</source>
        <translation>String V poll time</translation>
    </message>
    <message>
        <source>组电流</source>
        <translation>String current</translation>
    </message>
    <message>
        <source>组电流告警状态</source>
        <translation>String I alarm</translation>
    </message>
    <message>
        <source>组电流在线状态</source>
        <translation>String I online</translation>
    </message>
    <message>
        <source>组电流问询时间</source>
        <translation>String I poll time</translation>
    </message>
    <message>
        <source>继电器关联</source>
        <translation>Relay link</translation>
    </message>
    <message>
        <source>继电器状态</source>
        <translation>Relay state</translation>
    </message>
    <message>
        <source>背光时长</source>
        <translation>Backlight time</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>自动模式</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>自动清洗转数</source>
        <translation>Auto clean turns</translation>
    </message>
    <message>
        <source>自动清洗间隔</source>
        <translation>Auto clean interval</translation>
    </message>
    <message>
        <source>自动读取</source>
        <translation>Auto read</translation>
    </message>
    <message>
        <source>臭氧</source>
        <translation>O3</translation>
    </message>
    <message>
        <source>臭氧上上限</source>
        <translation>O3 high-high limit</translation>
    </message>
    <message>
        <source>臭氧上限</source>
        <translation>O3 high limit</translation>
    </message>
    <message>
        <source>臭氧下下限</source>
        <translation>O3 low-low limit</translation>
    </message>
    <message>
        <source>臭氧下限</source>
        <translation>O3 low limit</translation>
    </message>
    <message>
        <source>臭氧回差</source>
        <translation>O3 hysteresis</translation>
    </message>
    <message>
        <source>臭氧校准</source>
        <translation>O3 calibration</translation>
    </message>
    <message>
        <source>臭氧温湿度一体0-10ppm</source>
        <translation>O3 + T&amp;H 0-10ppm</translation>
    </message>
    <message>
        <source>蓝绿藻</source>
        <translation>Blue-green algae</translation>
    </message>
    <message>
        <source>蓝绿藻偏移值</source>
        <translation>Algae offset</translation>
    </message>
    <message>
        <source>蓝绿藻斜率</source>
        <translation>Algae slope</translation>
    </message>
    <message>
        <source>西北风</source>
        <translation>NW</translation>
    </message>
    <message>
        <source>西南风</source>
        <translation>SW</translation>
    </message>
    <message>
        <source>西西北风</source>
        <translation>WNW</translation>
    </message>
    <message>
        <source>西西南风</source>
        <translation>WSW</translation>
    </message>
    <message>
        <source>西风</source>
        <translation>W</translation>
    </message>
    <message>
        <source>角度X</source>
        <translation>Angle X</translation>
    </message>
    <message>
        <source>角度Y</source>
        <translation>Angle Y</translation>
    </message>
    <message>
        <source>角度Z</source>
        <translation>Angle Z</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>计算A,B</source>
        <translation>Compute A, B</translation>
    </message>
    <message>
        <source>记录初始频率</source>
        <translation>Record initial freq.</translation>
    </message>
    <message>
        <source>设备拒绝：从站设备忙(异常06)</source>
        <translation>Device refused: device busy (exception 06)</translation>
    </message>
    <message>
        <source>设备拒绝：从站设备故障(异常04)</source>
        <translation>Device refused: device failure (exception 04)</translation>
    </message>
    <message>
        <source>设备拒绝：存储奇偶校验错误(异常08)</source>
        <translation>Device refused: memory parity error (exception 08)</translation>
    </message>
    <message>
        <source>设备拒绝：已确认，处理中(异常05)</source>
        <translation>Device refused: acknowledged, busy processing (exception 05)</translation>
    </message>
    <message>
        <source>设备拒绝：未知异常(异常%1)</source>
        <translation>Device refused: unknown exception (exception %1)</translation>
    </message>
    <message>
        <source>设备拒绝：未知异常(异常7F)</source>
        <translation>Device refused: unknown exception (exception 7F)</translation>
    </message>
    <message>
        <source>设备拒绝：网关目标设备无响应(异常0B)</source>
        <translation>Device refused: gateway target did not respond (exception 0B)</translation>
    </message>
    <message>
        <source>设备拒绝：网关路径不可用(异常0A)</source>
        <translation>Device refused: gateway path unavailable (exception 0A)</translation>
    </message>
    <message>
        <source>设备拒绝：非法功能(异常01)</source>
        <translation>Device refused: illegal function (exception 01)</translation>
    </message>
    <message>
        <source>设备拒绝：非法数据值(异常03)</source>
        <translation>Device refused: illegal data value (exception 03)</translation>
    </message>
    <message>
        <source>设备拒绝：非法数据地址(异常02)</source>
        <translation>Device refused: illegal data address (exception 02)</translation>
    </message>
    <message>
        <source>设备时间</source>
        <translation>Device time</translation>
    </message>
    <message>
        <source>设备校验值错误</source>
        <translation>Checksum error reported by device</translation>
    </message>
    <message>
        <source>设备模式</source>
        <translation>Device mode</translation>
    </message>
    <message>
        <source>设备类型</source>
        <translation>Device type</translation>
    </message>
    <message>
        <source>设备类型:</source>
        <translation>Device type:</translation>
    </message>
    <message>
        <source>设备虚拟多地址使能</source>
        <translation>Virtual addresses</translation>
    </message>
    <message>
        <source>设备量程0-200000Lux光照度</source>
        <translation>Illuminance range 0-200000 lux</translation>
    </message>
    <message>
        <source>设备量程0-65535Lux光照度</source>
        <translation>Illuminance range 0-65535 lux</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>请先打开串口</source>
        <translation>Open the port first</translation>
    </message>
    <message>
        <source>读取</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>读取失败</source>
        <translation>Read failed</translation>
    </message>
    <message>
        <source>读取数量</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>读取格式错误</source>
        <translation>Bad reply format</translation>
    </message>
    <message>
        <source>调零</source>
        <translation>Zero</translation>
    </message>
    <message>
        <source>超声波气象站</source>
        <translation>Ultrasonic station</translation>
    </message>
    <message>
        <source>超时时间</source>
        <translation>Timeout</translation>
    </message>
    <message>
        <source>距离偏移</source>
        <translation>Distance offset</translation>
    </message>
    <message>
        <source>轮询间隔</source>
        <translation>Poll interval</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>Software version</translation>
    </message>
    <message>
        <source>辐射值</source>
        <translation>Radiation</translation>
    </message>
    <message>
        <source>输入内容不能为空</source>
        <translation>Enter a value first</translation>
    </message>
    <message>
        <source>输入类型:</source>
        <translation>Input type:</translation>
    </message>
    <message>
        <source>输入范围0-4095</source>
        <translation>Input range 0-4095</translation>
    </message>
    <message>
        <source>输出类型</source>
        <translation>Output type</translation>
    </message>
    <message>
        <source>返回值错误或设备未响应</source>
        <translation>Bad reply or no response from device</translation>
    </message>
    <message>
        <source>进入工作模式</source>
        <translation>Start working</translation>
    </message>
    <message>
        <source>进入工作模式失败</source>
        <translation>Could not start working mode</translation>
    </message>
    <message>
        <source>进行测量</source>
        <translation>On</translation>
    </message>
    <message>
        <source>通道%1</source>
        <translation>Channel %1</translation>
    </message>
    <message>
        <source>通道%1,SOC值:</source>
        <translation>Ch %1, SOC: </translation>
    </message>
    <message>
        <source>通道%1,内阻值:</source>
        <translation>Ch %1, resistance: </translation>
    </message>
    <message>
        <source>通道%1,告警状态:</source>
        <translation>Ch %1, alarms: </translation>
    </message>
    <message>
        <source>通道%1,在线状态:</source>
        <translation>Ch %1, online: </translation>
    </message>
    <message>
        <source>通道%1,测量时间:</source>
        <translation>Ch %1, measured: </translation>
    </message>
    <message>
        <source>通道%1,温度值:</source>
        <translation>Ch %1, temperature: </translation>
    </message>
    <message>
        <source>通道%1,电压值:</source>
        <translation>Ch %1, voltage: </translation>
    </message>
    <message>
        <source>通道%1,问询时间:</source>
        <translation>Ch %1, polled: </translation>
    </message>
    <message>
        <source>通道%1置数:</source>
        <translation>Ch %1 value:</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Velocity</translation>
    </message>
    <message>
        <source>速度校准值A</source>
        <translation>Velocity cal. A</translation>
    </message>
    <message>
        <source>速度校准值B</source>
        <translation>Velocity cal. B</translation>
    </message>
    <message>
        <source>采集灵敏度</source>
        <translation>Sensitivity</translation>
    </message>
    <message>
        <source>重量</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>量程</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>量程(OC)</source>
        <translation>Range (OC)</translation>
    </message>
    <message>
        <source>量程上限</source>
        <translation>Range high</translation>
    </message>
    <message>
        <source>量程下限</source>
        <translation>Range low</translation>
    </message>
    <message>
        <source>量程设定</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>钙/镁/钠 1000量程</source>
        <translation>Ca/Mg/Na 1000 range</translation>
    </message>
    <message>
        <source>钾</source>
        <translation>Potassium</translation>
    </message>
    <message>
        <source>铵/钾/硝酸根/钙/镁/钠 100量程</source>
        <translation>NH4/K/NO3/Ca/Mg/Na 100 range</translation>
    </message>
    <message>
        <source>闭合</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>问询时间</source>
        <translation>Poll time</translation>
    </message>
    <message>
        <source>问询间隔</source>
        <translation>Poll interval</translation>
    </message>
    <message>
        <source>防爆TVOC</source>
        <translation>Ex TVOC</translation>
    </message>
    <message>
        <source>防爆六氟化硫</source>
        <translation>Ex SF6</translation>
    </message>
    <message>
        <source>防爆冷媒</source>
        <translation>Ex refrigerant</translation>
    </message>
    <message>
        <source>防爆甲醛</source>
        <translation>Ex HCHO</translation>
    </message>
    <message>
        <source>雨量</source>
        <translation>Rainfall</translation>
    </message>
    <message>
        <source>雨量值</source>
        <translation>Rainfall</translation>
    </message>
    <message>
        <source>雨量清零</source>
        <translation>Clear rainfall</translation>
    </message>
    <message>
        <source>雨雪状态</source>
        <translation>Rain/snow state</translation>
    </message>
    <message>
        <source>零点/满点量程</source>
        <translation>Zero/full range</translation>
    </message>
    <message>
        <source>零点校准</source>
        <translation>Zero calibration</translation>
    </message>
    <message>
        <source>露点温度</source>
        <translation>Dew point</translation>
    </message>
    <message>
        <source>非法</source>
        <translation>Invalid</translation>
    </message>
    <message>
        <source>非甲烷总烃:</source>
        <translation>NMHC:</translation>
    </message>
    <message>
        <source>非甲烷总烃系数A</source>
        <translation>NMHC coeff. A</translation>
    </message>
    <message>
        <source>非甲烷总烃系数B</source>
        <translation>NMHC coeff. B</translation>
    </message>
    <message>
        <source>颗粒物:</source>
        <translation>Particulates:</translation>
    </message>
    <message>
        <source>颗粒物系数A</source>
        <translation>Particulates coeff. A</translation>
    </message>
    <message>
        <source>颗粒物系数B</source>
        <translation>Particulates coeff. B</translation>
    </message>
    <message>
        <source>风力</source>
        <translation>Wind force</translation>
    </message>
    <message>
        <source>风向</source>
        <translation>Wind direction</translation>
    </message>
    <message>
        <source>风机状态:</source>
        <translation>Fan state:</translation>
    </message>
    <message>
        <source>风机电流值:</source>
        <translation>Fan current:</translation>
    </message>
    <message>
        <source>风机电流校准值:</source>
        <translation>Fan current cal.:</translation>
    </message>
    <message>
        <source>风机电流门槛值:</source>
        <translation>Fan current threshold:</translation>
    </message>
    <message>
        <source>风级</source>
        <translation>Wind force</translation>
    </message>
    <message>
        <source>风速</source>
        <translation>Wind speed</translation>
    </message>
    <message>
        <source>风速：</source>
        <translation>Wind speed:</translation>
    </message>
    <message>
        <source>风量：</source>
        <translation>Air flow:</translation>
    </message>
    <message>
        <source>高浓度二氧化碳温湿度一体</source>
        <translation>High-range CO2 + T&amp;H</translation>
    </message>
    <message>
        <source>高精度</source>
        <translation>High accuracy</translation>
    </message>
    <message>
        <source>高精度0-10V</source>
        <translation>High accuracy 0-10V</translation>
    </message>
    <message>
        <source>高精度0-5V</source>
        <translation>High accuracy 0-5V</translation>
    </message>
    <message>
        <source>高精度4-20mA</source>
        <translation>High accuracy 4-20mA</translation>
    </message>
</context>
</TS>
